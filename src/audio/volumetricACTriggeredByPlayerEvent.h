// A clip bound to one player event, translated to the agent event it stands for.
#pragma once
#include "audio/volumetricACTriggeredByAgentEvent.h"

namespace Orvane {

class volumetricACTriggeredByPlayerEvent : public volumetricACTriggeredByAgentEvent {
public:
    volumetricACTriggeredByPlayerEvent()
        : volumetricACTriggeredByAgentEvent({AgentSide::Player, "playerEventTrigger"}) {}
    volumetricACTriggeredByPlayerEvent(VolumetricAC clip, PlayerEvent event)
        : volumetricACTriggeredByAgentEvent(
              {AgentSide::Player, "playerEventTrigger", static_cast<int>(event)}) {
        volumetricAC = std::move(clip);
    }

    PlayerEvent PlayerEventTrigger() const { return static_cast<PlayerEvent>(trigger.SideEvent()); }
};

} // namespace Orvane
