// The event a binding (an effect, a flash, a clip) waits for on its agent. Designers write it as a player
// event or an enemy event, depending on which side the binding is for, under the binding's own content key;
// the trigger turns it into the agent event it stands for. The named Player/Enemy bindings differ only in
// the side and the key they give their trigger.
#pragma once
#include "core/EventEnums.h"

namespace Engine {
class Fields;
}

namespace Orvane {

enum class AgentSide { Player, Enemy };

class SideEventTrigger {
public:
    // `sideEvent` is the player or enemy event number the trigger starts with.
    SideEventTrigger(AgentSide forSide, const char* contentKey, int sideEvent = 0)
        : side(forSide), key(contentKey), event(sideEvent) {}

    AgentSide Side() const { return side; }
    const char* Key() const { return key; }
    // The player or enemy event number.
    int SideEvent() const { return event; }
    // The agent event the side's event stands for (TranslationError, logged, for one with none).
    AgentEvent Event() const;
    // Reads or writes the side's event under the key.
    void Field(Engine::Fields& f);

private:
    AgentSide side;
    const char* key;
    int event;
};

} // namespace Orvane
