/*
 * Supplies the player side of the binding: the trigger is stored as a player event and translated
 * whenever the agent event is asked for.
 */
#include "audio/volumetricACTriggeredByPlayerEvent.h"

#include "agents/AgentEventTranslator.h"
#include "platform/content/Fields.h"

namespace Orvane {

AgentEvent volumetricACTriggeredByPlayerEvent::AgentEventTrigger() const {
    return AgentEventTranslator::FromPlayerEvent(playerEventTrigger);
}

void volumetricACTriggeredByPlayerEvent::ReflectTrigger(Engine::Fields& f) {
    f.Field("playerEventTrigger", playerEventTrigger);
}

} // namespace Orvane
