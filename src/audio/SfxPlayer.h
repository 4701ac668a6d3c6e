// Clips bound to the player events of the agent on the same object:
//   { "type": "SfxPlayer", "SoundEffects": [
//       { "volumetricAC": { "ac": "sounds/Hit.json", "volume": 0.8 }, "playerEventTrigger": "TakeHit" } ] }
#pragma once
#include "audio/Sfx.h"
#include "audio/volumetricACTriggeredByPlayerEvent.h"

namespace Orvane {

class SfxPlayer : public Sfx<volumetricACTriggeredByPlayerEvent> {
    ENGINE_COMPONENT(SfxPlayer)
public:
    SfxPlayer();
};

} // namespace Orvane
