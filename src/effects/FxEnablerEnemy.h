// Enabler effects bound to enemy events, listed in "fxsEnemy".
#pragma once
#include "effects/FxEnabler.h"

namespace Orvane {

class FxEnablerEnemy : public FxEnablerOf<FxEnabledByEnemyEvent> {
    ENGINE_COMPONENT(FxEnablerEnemy)
public:
    FxEnablerEnemy() : FxEnablerOf("fxsEnemy") {}
};

} // namespace Orvane
