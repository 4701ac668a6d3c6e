// Pooled effects bound to player events: { "type": "FxSpawnerPlayer", "fxs": [ { "fxGo": { "template":
// "fx/Spark" },
//     "playerEventTrigger": "TakeHit" } ] }
#pragma once
#include "effects/FxSpawner.h"

namespace Orvane {

class FxSpawnerPlayer : public FxSpawnerOf<FxSpawnableByPlayerEvent> {
    ENGINE_COMPONENT(FxSpawnerPlayer)
};

} // namespace Orvane
