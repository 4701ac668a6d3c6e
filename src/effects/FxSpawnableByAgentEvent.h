// One effect taken from the effect pool each time the agent raises one event. The binding subscribes once
// and must stay at the same address afterwards: the agent holds it by address.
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

class FxSpawnableByAgentEvent {
public:
    virtual ~FxSpawnableByAgentEvent() = default;

    AgentEvent agentEvent() const { return trigger.Event(); }
    virtual void Spawn(const EventArgs* args);
    void Initialize(AgentCollidable& agent);
    void Reflect(Engine::Fields& f);

    const Engine::PrefabRef& FxGo() const { return fxGo; }
    bool HideFromPreview() const { return hideFromPreview; }
    Engine::Vector3 ModifyScale() const { return modifyScale; }
    Engine::Vector3 ModifiedScale() const { return modifiedScale; }
    const EffectPlacement& Placement() const { return placement; }
    void SetModifyScaleToDefault() { modifyScale = {1, 1, 1}; }

    Engine::PrefabRef fxGo;
    bool hideFromPreview = false;
    Engine::Vector3 modifyScale{1, 1, 1};
    EffectPlacement placement;

protected:
    explicit FxSpawnableByAgentEvent(SideEventTrigger t) : trigger(t) {}

private:
    SideEventTrigger trigger;
    Engine::Vector3 modifiedScale{1, 1, 1};
    Engine::Ref<AgentCollidable> agent;
};

class FxSpawnableByPlayerEvent : public FxSpawnableByAgentEvent {
public:
    FxSpawnableByPlayerEvent() : FxSpawnableByAgentEvent({AgentSide::Player, "playerEventTrigger"}) {}
};

class FxSpawnableByEnemyEvent : public FxSpawnableByAgentEvent {
public:
    FxSpawnableByEnemyEvent() : FxSpawnableByAgentEvent({AgentSide::Enemy, "enemyEvent"}) {}
};

} // namespace Orvane
