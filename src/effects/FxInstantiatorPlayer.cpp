/*
 * Registers the component and exposes the player bindings that the base class subscribes on Awake.
 */
#include "effects/FxInstantiatorPlayer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxInstantiatorPlayer);

void FxInstantiatorPlayer::Reflect(Engine::Fields& f) {
    f.Field("fxsPlayer", fxsPlayer);
}

} // namespace Orvane
