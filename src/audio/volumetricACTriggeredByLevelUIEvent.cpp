/*
 * Exposes a clip record and the level interface event that triggers it as content fields.
 */
#include "audio/volumetricACTriggeredByLevelUIEvent.h"

#include "platform/content/Fields.h"

namespace Orvane {

void volumetricACTriggeredByLevelUIEvent::Reflect(Engine::Fields& f) {
    f.Field("volumetricAC", volumetricAC);
    f.Field("levelUIEventTrigger", levelUIEventTrigger);
}

} // namespace Orvane
