// One hit flash bound to one agent event: the renderers start at `color` and fade back to white over
// `flashTime` seconds of game time. Raising the event again while it fades restarts it.
#pragma once
#include "agents/SideEventTrigger.h"
#include "platform/base/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Routine.h"

#include <vector>

namespace Engine {
class Fields;
}

namespace Orvane {

class AgentCollidable;
class EventArgs;
class FlashFX;

class FlashFXTriggeredByAgentEvent {
public:
    virtual ~FlashFXTriggeredByAgentEvent() = default;
    AgentEvent agentEvent() const { return trigger.Event(); }
    void Reflect(Engine::Fields& f);

    void Initialize(FlashFX& flashFX, const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers,
                    AgentCollidable& agent);
    void StartFlash(const EventArgs* args);
    void StopFlash();
    Engine::Routine Flash();
    // White at 1, `color` at 0.
    Engine::Color SampleFlashColor(float percentage) const;
    void SetRendererColor(Engine::Color c) const;
    bool IsFlashing() const { return isFlashing; }

    Engine::Color color{1, 0, 0, 1};
    float flashTime = 0.15f;

protected:
    explicit FlashFXTriggeredByAgentEvent(SideEventTrigger t) : trigger(t) {}

private:
    SideEventTrigger trigger;
    Engine::Ref<FlashFX> flashFXInstance;
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>* targetRenderers = nullptr;
    bool isFlashing = false;
};

class FlashFXTriggeredByPlayerEvent : public FlashFXTriggeredByAgentEvent {
public:
    FlashFXTriggeredByPlayerEvent()
        : FlashFXTriggeredByAgentEvent(
              {AgentSide::Player, "playerEvent", static_cast<int>(PlayerEvent::TakeHit)}) {}
};

class FlashFXTriggeredByEnemyEvent : public FlashFXTriggeredByAgentEvent {
public:
    FlashFXTriggeredByEnemyEvent()
        : FlashFXTriggeredByAgentEvent(
              {AgentSide::Enemy, "enemyEvent", static_cast<int>(EnemyEvent::TakeHit)}) {}
};

} // namespace Orvane
