// One child object of the agent switched on when the agent raises one event, and off again after
// `disableAfterTime` seconds (0 or less: it stays on until the agent is disabled).
#pragma once
#include "core/EventEnums.h"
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

    virtual AgentEvent agentEvent() const = 0;
    virtual void Enable(const EventArgs* args);
    void Initialize(FxEnabler& enabler, AgentCollidable& agent);
    void Decomission();
    void Reflect(Engine::Fields& f);

    Engine::GameObject* FxGo() const { return fxGo.Get(); }

    Engine::Ref<Engine::GameObject> fxGo;
    float disableAfterTime = 0;

protected:
    virtual void ReflectTrigger(Engine::Fields& f) = 0;
    Engine::Routine DisableAfterTime();

private:
    Engine::Ref<FxEnabler> fxEnablerInstance;
};

class FxEnabledByPlayerEvent : public FxEnabledByAgentEvent {
public:
    AgentEvent agentEvent() const override;
    PlayerEvent playerEvent = PlayerEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

class FxEnabledByEnemyEvent : public FxEnabledByAgentEvent {
public:
    AgentEvent agentEvent() const override;
    EnemyEvent enemyEvent = EnemyEvent::Activation;

protected:
    void ReflectTrigger(Engine::Fields& f) override;
};

} // namespace Orvane
