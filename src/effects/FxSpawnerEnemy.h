// Pooled effects bound to enemy events: { "type": "FxSpawnerEnemy", "fxs": [ { "fxGo": { "template":
// "fx/Spark" },
//     "enemyEvent": "TakeHit" } ] }
#pragma once
#include "effects/FxSpawner.h"

namespace Orvane {

class FxSpawnerEnemy : public FxSpawnerOf<FxSpawnableByEnemyEvent> {
    ENGINE_COMPONENT(FxSpawnerEnemy)
};

} // namespace Orvane
