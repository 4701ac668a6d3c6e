// Enabler effects bound to enemy events, listed in "fxsEnemy".
#pragma once
#include "effects/FxEnabler.h"

#include <vector>

namespace Orvane {

class FxEnablerEnemy : public FxEnabler {
    ENGINE_COMPONENT(FxEnablerEnemy)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxsEnemy.size(); }
    FxEnabledByAgentEvent& FX(std::size_t index) override { return fxsEnemy[index]; }

    std::vector<FxEnabledByEnemyEvent> fxsEnemy;
};

} // namespace Orvane
