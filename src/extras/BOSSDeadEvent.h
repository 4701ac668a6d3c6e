// The news that a boss has fallen, broadcast on the presentation layer's event bus.
#pragma once
#include <string>

namespace Quillon {

struct BOSSDeadEvent {
    std::string EventName;

    // Names the shared record and broadcasts it to every listener.
    static void Trigger(const std::string& eventName);
};

} // namespace Quillon
