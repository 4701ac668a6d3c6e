// Clips bound to the enemy events of the agent on the same object:
//   { "type": "SfxEnemy", "SoundEffects": [
//       { "volumetricAC": { "ac": "sounds/Hit.json", "volume": 0.8 }, "enemyEventTrigger": "TakeHit" } ] }
#pragma once
#include "audio/Sfx.h"
#include "audio/volumetricACTriggeredByEnemyEvent.h"

namespace Orvane {

class SfxEnemy : public Sfx<volumetricACTriggeredByEnemyEvent> {
    ENGINE_COMPONENT(SfxEnemy)
public:
    SfxEnemy();
};

} // namespace Orvane
