/*
 * Stores the name in one record reused by every call, then sends that record over the event bus.
 */
#include "extras/BOSSDeadEvent.h"

#include "platform/fx/EventBus.h"

namespace Quillon {

void BOSSDeadEvent::Trigger(const std::string& eventName) {
    static BOSSDeadEvent shared;
    shared.EventName = eventName;
    Engine::EventBus<BOSSDeadEvent>::Trigger(shared);
}

} // namespace Quillon
