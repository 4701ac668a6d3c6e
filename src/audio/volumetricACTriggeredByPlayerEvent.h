// A clip bound to one player event, translated to the agent event it stands for.
#pragma once
#include "audio/volumetricACTriggeredByAgentEvent.h"

namespace Orvane {

class volumetricACTriggeredByPlayerEvent : public volumetricACTriggeredByAgentEvent {
public:
    volumetricACTriggeredByPlayerEvent() = default;
    volumetricACTriggeredByPlayerEvent(VolumetricAC clip, PlayerEvent trigger) : playerEventTrigger(trigger) {
        volumetricAC = std::move(clip);
    }

    AgentEvent AgentEventTrigger() const override;
    PlayerEvent PlayerEventTrigger() const { return playerEventTrigger; }

    PlayerEvent playerEventTrigger = PlayerEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

} // namespace Orvane
