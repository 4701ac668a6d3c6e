// Instantiator effects bound to player events, listed in "fxsPlayer".
#pragma once
#include "effects/FxInstantiator.h"

namespace Orvane {

class FxInstantiatorPlayer : public FxInstantiatorOf<FxInstantiatedByPlayerEvent> {
    ENGINE_COMPONENT(FxInstantiatorPlayer)
public:
    FxInstantiatorPlayer() : FxInstantiatorOf("fxsPlayer") {}
};

} // namespace Orvane
