// A clip bound to one enemy event, translated to the agent event it stands for.
#pragma once
#include "audio/volumetricACTriggeredByAgentEvent.h"

namespace Orvane {

class volumetricACTriggeredByEnemyEvent : public volumetricACTriggeredByAgentEvent {
public:
    volumetricACTriggeredByEnemyEvent()
        : volumetricACTriggeredByAgentEvent({AgentSide::Enemy, "enemyEventTrigger"}) {}
    volumetricACTriggeredByEnemyEvent(VolumetricAC clip, EnemyEvent event)
        : volumetricACTriggeredByAgentEvent(
              {AgentSide::Enemy, "enemyEventTrigger", static_cast<int>(event)}) {
        volumetricAC = std::move(clip);
    }

    EnemyEvent EnemyEventTrigger() const { return static_cast<EnemyEvent>(trigger.SideEvent()); }
};

} // namespace Orvane
