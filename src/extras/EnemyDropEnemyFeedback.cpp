/*
 * Reads the feedback that Start plays on this object; an unset one is skipped.
 */
#include "extras/EnemyDropEnemyFeedback.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(EnemyDropEnemyFeedback);

void EnemyDropEnemyFeedback::Reflect(Engine::Fields& f) {
    f.Field("enemyDropEnemy", enemyDropEnemy);
}

} // namespace Quillon
