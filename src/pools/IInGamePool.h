// What an object that takes part in the in-game registry announces: that it joined and that it left. Each
// event is raised with no argument record, after the registry has changed.
#pragma once
#include "core/CoreDelegate.h"

namespace Orvane {

class IInGamePool {
public:
    virtual ~IInGamePool();

    CoreEvent OnAddToInGamePool;
    CoreEvent OnRemoveFromInGamePool;

    void RaiseOnAddToInGamePool() const { OnAddToInGamePool.Raise(nullptr); }
    void RaiseOnRemoveFromInGamePool() const { OnRemoveFromInGamePool.Raise(nullptr); }
};

} // namespace Orvane
