/*
 * Registers the component and exposes the enemy bindings that the base class subscribes.
 */
#include "effects/FxSpawnerEnemy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxSpawnerEnemy);

void FxSpawnerEnemy::Reflect(Engine::Fields& f) {
    f.Field("fxs", fxs);
}

} // namespace Orvane
