// Pooled effects bound to player events: { "type": "FxSpawnerPlayer", "fxs": [ { "fxGo": { "template":
// "fx/Spark" },
//     "playerEventTrigger": "TakeHit" } ] }
#pragma once
#include "effects/FxSpawner.h"

#include <vector>

namespace Orvane {

class FxSpawnerPlayer : public FxSpawner {
    ENGINE_COMPONENT(FxSpawnerPlayer)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FXCount() const override { return fxs.size(); }
    const FxSpawnableByAgentEvent& FX(std::size_t index) const override { return fxs[index]; }

    std::vector<FxSpawnableByPlayerEvent> fxs;

protected:
    FxSpawnableByAgentEvent& MutableFX(std::size_t index) override { return fxs[index]; }
};

} // namespace Orvane
