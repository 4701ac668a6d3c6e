// A clip bound to one agent event: once initialised on an agent it plays through the effect pool every
// time that agent raises the event, for the agent's whole life (a pooled agent keeps it across reuses).
#pragma once
#include "agents/SideEventTrigger.h"
#include "audio/VolumetricAC.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class AgentCollidable;
class EventArgs;

class volumetricACTriggeredByAgentEvent {
public:
    virtual ~volumetricACTriggeredByAgentEvent() = default;

    AgentEvent AgentEventTrigger() const { return trigger.Event(); }
    // Subscribes PlayClip to the agent; a binding without a clip is reported and left out.
    virtual void Initialize(AgentCollidable& agent);
    virtual void PlayClip(const EventArgs* args);

    void Reflect(Engine::Fields& f);
    const VolumetricAC& Clip() const { return volumetricAC; }

    VolumetricAC volumetricAC;

protected:
    explicit volumetricACTriggeredByAgentEvent(SideEventTrigger t) : trigger(t) {}

    SideEventTrigger trigger;
};

} // namespace Orvane
