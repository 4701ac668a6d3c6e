/*
 * Holds the event as a plain number whose meaning depends on the side, so translation and content
 * access both choose the enum by the same test.
 */
#include "agents/SideEventTrigger.h"

#include "agents/AgentEventTranslator.h"
#include "platform/content/Fields.h"

namespace Orvane {

namespace {
template <class E>
void FieldAs(Engine::Fields& f, const char* key, int& event) {
    // The typed copy lets the field see the enum instead of a bare number.
    E value = static_cast<E>(event);
    f.Field(key, value);
    event = static_cast<int>(value);
}
} // namespace

AgentEvent SideEventTrigger::Event() const {
    return side == AgentSide::Player ? AgentEventTranslator::FromPlayerEvent(static_cast<PlayerEvent>(event))
                                     : AgentEventTranslator::FromEnemyEvent(static_cast<EnemyEvent>(event));
}

void SideEventTrigger::Field(Engine::Fields& f) {
    if (side == AgentSide::Player)
        FieldAs<PlayerEvent>(f, key, event);
    else
        FieldAs<EnemyEvent>(f, key, event);
}

} // namespace Orvane
