/*
 * Registers the component and exposes the enemy bindings that the base class subscribes.
 */
#include "effects/FxEnablerEnemy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxEnablerEnemy);

void FxEnablerEnemy::Reflect(Engine::Fields& f) {
    f.Field("fxsEnemy", fxsEnemy);
}

} // namespace Orvane
