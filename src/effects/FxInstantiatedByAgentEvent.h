// A new copy of one effect template made each time the agent raises one event, placed as a spawner's
// effect is. The copy is not tracked: its eliminator removes it.
#pragma once
#include "core/EventEnums.h"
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

    virtual AgentEvent agentEvent() const = 0;
    virtual void CreateClone(const EventArgs* args);
    void Initialize(AgentCollidable& agent);
    void Reflect(Engine::Fields& f);

    Engine::PrefabRef fxGo;
    EffectPlacement placement;

protected:
    virtual void ReflectTrigger(Engine::Fields& f) = 0;

private:
    Engine::Ref<AgentCollidable> agent;
};

class FxInstantiatedByPlayerEvent : public FxInstantiatedByAgentEvent {
public:
    AgentEvent agentEvent() const override;
    PlayerEvent playerEvent = PlayerEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

class FxInstantiatedByEnemyEvent : public FxInstantiatedByAgentEvent {
public:
    AgentEvent agentEvent() const override;
    EnemyEvent enemyEvent = EnemyEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

} // namespace Orvane
