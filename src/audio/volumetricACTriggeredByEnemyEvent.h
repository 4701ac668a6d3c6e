// A clip bound to one enemy event, translated to the agent event it stands for.
#pragma once
#include "audio/volumetricACTriggeredByAgentEvent.h"

namespace Orvane {

class volumetricACTriggeredByEnemyEvent : public volumetricACTriggeredByAgentEvent {
public:
    volumetricACTriggeredByEnemyEvent() = default;
    volumetricACTriggeredByEnemyEvent(VolumetricAC clip, EnemyEvent trigger) : enemyEventTrigger(trigger) {
        volumetricAC = std::move(clip);
    }

    AgentEvent AgentEventTrigger() const override;
    EnemyEvent EnemyEventTrigger() const { return enemyEventTrigger; }

    EnemyEvent enemyEventTrigger = EnemyEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

} // namespace Orvane
