#pragma once
#include "core/CoreDelegate.h"

namespace Orvane {

// A boolean that calls its listeners only when it really changes. Its owner subscribes as it wakes, which
// for a pooled copy is in play: the room for that is made with it.
class ChangingBool {
public:
    ChangingBool() {
        OnChangeToTrue.Reserve(ListenerRoom);
        OnChangeToFalse.Reserve(ListenerRoom);
    }
    static constexpr std::size_t ListenerRoom = 2;
    ActionEvent OnChangeToTrue;
    ActionEvent OnChangeToFalse;

    bool CurrentValue() const { return currentValue; }
    void SetCurrentValue(bool value) {
        if (value == currentValue) return;
        currentValue = value;
        if (value)
            OnChangeToTrue.Raise();
        else
            OnChangeToFalse.Raise();
    }

private:
    bool currentValue = false;
};

// A value of an enumeration that calls its listeners only when it really changes; they read Current().
template <class T>
class ChangingState {
public:
    ChangingState() { OnStateChange.Reserve(2); }
    ActionEvent OnStateChange;

    T Current() const { return current; }
    void SetCurrent(T value) {
        bool changed = !(value == current);
        current = value;
        if (changed) OnStateChange.Raise();
    }

private:
    T current{};
};

} // namespace Orvane
