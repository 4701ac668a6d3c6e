// Instantiator effects bound to enemy events, listed in "fxsEnemy".
#pragma once
#include "effects/FxInstantiator.h"

namespace Orvane {

class FxInstantiatorEnemy : public FxInstantiatorOf<FxInstantiatedByEnemyEvent> {
    ENGINE_COMPONENT(FxInstantiatorEnemy)
public:
    FxInstantiatorEnemy() : FxInstantiatorOf("fxsEnemy") {}
};

} // namespace Orvane
