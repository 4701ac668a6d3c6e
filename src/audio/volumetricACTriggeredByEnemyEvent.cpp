/*
 * Supplies the enemy side of the binding: the trigger is stored as an enemy event and translated
 * whenever the agent event is asked for.
 */
#include "audio/volumetricACTriggeredByEnemyEvent.h"

#include "agents/AgentEventTranslator.h"
#include "platform/content/Fields.h"

namespace Orvane {

AgentEvent volumetricACTriggeredByEnemyEvent::AgentEventTrigger() const {
    return AgentEventTranslator::FromEnemyEvent(enemyEventTrigger);
}

void volumetricACTriggeredByEnemyEvent::ReflectTrigger(Engine::Fields& f) {
    f.Field("enemyEventTrigger", enemyEventTrigger);
}

} // namespace Orvane
