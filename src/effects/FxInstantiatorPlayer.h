// Instantiator effects bound to player events, listed in "fxsPlayer".
#pragma once
#include "effects/FxInstantiator.h"

#include <vector>

namespace Orvane {

class FxInstantiatorPlayer : public FxInstantiator {
    ENGINE_COMPONENT(FxInstantiatorPlayer)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxsPlayer.size(); }
    FxInstantiatedByAgentEvent& FX(std::size_t index) override { return fxsPlayer[index]; }

    std::vector<FxInstantiatedByPlayerEvent> fxsPlayer;
};

} // namespace Orvane
