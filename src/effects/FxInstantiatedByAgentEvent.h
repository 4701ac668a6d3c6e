// A new copy of one effect template made each time the agent raises one event, placed as a spawner's
// effect is. The copy is not tracked: its eliminator removes it.
#pragma once
#include "agents/SideEventTrigger.h"
#include "effects/StartPositionOption.h"
#include "platform/content/Assets.h"
#include "platform/scene/Object.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class AgentCollidable;
class EventArgs;

class FxInstantiatedByAgentEvent {
public:
    virtual ~FxInstantiatedByAgentEvent() = default;

    AgentEvent agentEvent() const { return trigger.Event(); }
    virtual void CreateClone(const EventArgs* args);
    void Initialize(AgentCollidable& agent);
    void Reflect(Engine::Fields& f);

    Engine::PrefabRef fxGo;
    EffectPlacement placement;

protected:
    explicit FxInstantiatedByAgentEvent(SideEventTrigger t) : trigger(t) {}

private:
    SideEventTrigger trigger;
    Engine::Ref<AgentCollidable> agent;
};

class FxInstantiatedByPlayerEvent : public FxInstantiatedByAgentEvent {
public:
    FxInstantiatedByPlayerEvent() : FxInstantiatedByAgentEvent({AgentSide::Player, "playerEvent"}) {}
};

class FxInstantiatedByEnemyEvent : public FxInstantiatedByAgentEvent {
public:
    FxInstantiatedByEnemyEvent() : FxInstantiatedByAgentEvent({AgentSide::Enemy, "enemyEvent"}) {}
};

} // namespace Orvane
