/*
 * Registers the component and exposes the player bindings that the base class subscribes.
 */
#include "effects/FxSpawnerPlayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxSpawnerPlayer);

void FxSpawnerPlayer::Reflect(Engine::Fields& f) {
    f.Field("fxs", fxs);
}

} // namespace Orvane
