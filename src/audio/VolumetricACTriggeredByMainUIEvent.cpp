/*
 * Exposes a clip record and the menu event that triggers it as content fields.
 */
#include "audio/VolumetricACTriggeredByMainUIEvent.h"

#include "platform/content/Fields.h"

namespace Orvane {

void VolumetricACTriggeredByMainUIEvent::Reflect(Engine::Fields& f) {
    f.Field("volumetricAC", volumetricAC);
    f.Field("mainUIEventTrigger", mainUIEventTrigger);
}

} // namespace Orvane
