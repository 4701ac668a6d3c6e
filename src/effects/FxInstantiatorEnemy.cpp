/*
 * Registers the component and exposes the enemy bindings that the base class subscribes on Awake.
 */
#include "effects/FxInstantiatorEnemy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxInstantiatorEnemy);

void FxInstantiatorEnemy::Reflect(Engine::Fields& f) {
    f.Field("fxsEnemy", fxsEnemy);
}

} // namespace Orvane
