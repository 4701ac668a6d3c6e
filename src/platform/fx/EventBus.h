// A broadcast of small value records by their type: whoever listens for T hears every T triggered.
//
// Listeners are (target, function) pairs, so a component registers while enabled and unregisters by the
// same pair. A trigger walks the list as it stood when it began: a listener added meanwhile hears from the
// next trigger on, one removed meanwhile is not called any more, even in this trigger.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class EventBus {
public:
    using Listener = void (*)(void* target, const T& event);

    static void Register(void* target, Listener listener) {
        Unregister(target, listener);
        listeners().emplace_back(target, listener);
    }
    static void Unregister(void* target, Listener listener) {
        auto& list = listeners();
        list.erase(std::remove(list.begin(), list.end(), std::pair{target, listener}), list.end());
    }
    static void Trigger(const T& event) {
        const std::vector<std::pair<void*, Listener>> snapshot = listeners();
        for (const auto& [target, listener] : snapshot)
            if (IsRegistered(target, listener)) listener(target, event);
    }
    static std::size_t ListenerCount() { return listeners().size(); }

private:
    static bool IsRegistered(void* target, Listener listener) {
        const auto& list = listeners();
        return std::find(list.begin(), list.end(), std::pair{target, listener}) != list.end();
    }
    static std::vector<std::pair<void*, Listener>>& listeners() {
        static std::vector<std::pair<void*, Listener>> list;
        return list;
    }
};

} // namespace Engine
