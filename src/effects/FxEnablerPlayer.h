// Enabler effects bound to player events, listed in "fxsPlayer".
#pragma once
#include "effects/FxEnabler.h"

#include <vector>

namespace Orvane {

class FxEnablerPlayer : public FxEnabler {
    ENGINE_COMPONENT(FxEnablerPlayer)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxsPlayer.size(); }
    FxEnabledByAgentEvent& FX(std::size_t index) override { return fxsPlayer[index]; }

    std::vector<FxEnabledByPlayerEvent> fxsPlayer;
};

} // namespace Orvane
