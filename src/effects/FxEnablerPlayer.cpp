/*
 * Registers the component and exposes the player bindings that the base class subscribes on Awake.
 */
#include "effects/FxEnablerPlayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxEnablerPlayer);

void FxEnablerPlayer::Reflect(Engine::Fields& f) {
    f.Field("fxsPlayer", fxsPlayer);
}

} // namespace Orvane
