// Enabler effects bound to player events, listed in "fxsPlayer".
#pragma once
#include "effects/FxEnabler.h"

namespace Orvane {

class FxEnablerPlayer : public FxEnablerOf<FxEnabledByPlayerEvent> {
    ENGINE_COMPONENT(FxEnablerPlayer)
public:
    FxEnablerPlayer() : FxEnablerOf("fxsPlayer") {}
};

} // namespace Orvane
