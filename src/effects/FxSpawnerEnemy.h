// Pooled effects bound to enemy events: { "type": "FxSpawnerEnemy", "fxs": [ { "fxGo": { "template":
// "fx/Spark" },
//     "enemyEvent": "TakeHit" } ] }
#pragma once
#include "effects/FxSpawner.h"

#include <vector>

namespace Orvane {

class FxSpawnerEnemy : public FxSpawner {
    ENGINE_COMPONENT(FxSpawnerEnemy)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxs.size(); }
    const FxSpawnableByAgentEvent& FX(std::size_t index) const override { return fxs[index]; }

    std::vector<FxSpawnableByEnemyEvent> fxs;

protected:
    FxSpawnableByAgentEvent& MutableFX(std::size_t index) override { return fxs[index]; }
};

} // namespace Orvane
