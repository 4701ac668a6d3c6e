// One child object of the agent switched on when the agent raises one event, and off again after
// `disableAfterTime` seconds (0 or less: it stays on until the agent is disabled).
#pragma once
#include "agents/SideEventTrigger.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class AgentCollidable;
class EventArgs;
class FxEnabler;

class FxEnabledByAgentEvent {
public:
    virtual ~FxEnabledByAgentEvent() = default;

    AgentEvent agentEvent() const { return trigger.Event(); }
    virtual void Enable(const EventArgs* args);
    void Initialize(FxEnabler& enabler, AgentCollidable& agent);
    void Decomission();
    void Reflect(Engine::Fields& f);

    Engine::GameObject* FxGo() const { return fxGo.Get(); }

    Engine::Ref<Engine::GameObject> fxGo;
    float disableAfterTime = 0;

protected:
    explicit FxEnabledByAgentEvent(SideEventTrigger t) : trigger(t) {}
    Engine::Routine DisableAfterTime();

private:
    SideEventTrigger trigger;
    Engine::Ref<FxEnabler> fxEnablerInstance;
};

class FxEnabledByPlayerEvent : public FxEnabledByAgentEvent {
public:
    FxEnabledByPlayerEvent() : FxEnabledByAgentEvent({AgentSide::Player, "playerEvent"}) {}
};

class FxEnabledByEnemyEvent : public FxEnabledByAgentEvent {
public:
    FxEnabledByEnemyEvent() : FxEnabledByAgentEvent({AgentSide::Enemy, "enemyEvent"}) {}
};

} // namespace Orvane
