// Instantiator effects bound to enemy events, listed in "fxsEnemy".
#pragma once
#include "effects/FxInstantiator.h"

#include <vector>

namespace Orvane {

class FxInstantiatorEnemy : public FxInstantiator {
    ENGINE_COMPONENT(FxInstantiatorEnemy)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxsEnemy.size(); }
    FxInstantiatedByAgentEvent& FX(std::size_t index) override { return fxsEnemy[index]; }

    std::vector<FxInstantiatedByEnemyEvent> fxsEnemy;
};

} // namespace Orvane
