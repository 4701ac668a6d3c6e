// Hit flashes: the agent's sprites tinted by a colour that fades back to white, in answer to agent events
// bound in data. Every binding of one component paints the same renderers (by default the one on the
// component's own object). Disabling the agent ends every flash and leaves the renderers white, so a
// pooled enemy always comes back untinted.
#pragma once
#include "effects/FlashFXTriggeredByAgentEvent.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <vector>

namespace Orvane {

class AgentCollidable;

class FlashFX : public Engine::Component {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnDisable() override;

    void ResetRenderersColor() const;
    // Stops every running flash of this component (the renderers keep their current tint).
    void StopFlashes();
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& TargetRenderers() const {
        return targetRenderers;
    }

    virtual std::size_t FlashCount() const = 0;
    virtual FlashFXTriggeredByAgentEvent& FlashEffect(std::size_t index) = 0;

protected:
    virtual void InitializeFlashEffects();

    std::vector<Engine::Ref<Engine::SpriteRenderer>> targetRenderers;
    Engine::Ref<AgentCollidable> agent;
};

class FlashFXPlayer : public FlashFX {
    ENGINE_COMPONENT(FlashFXPlayer)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FlashCount() const override { return flashEffects.size(); }
    FlashFXTriggeredByAgentEvent& FlashEffect(std::size_t i) override { return flashEffects[i]; }
    std::vector<FlashFXTriggeredByPlayerEvent> flashEffects;
};

class FlashFXEnemy : public FlashFX {
    ENGINE_COMPONENT(FlashFXEnemy)
public:
    void Reflect(Engine::Fields& f) override;
    std::size_t FlashCount() const override { return flashEffects.size(); }
    FlashFXTriggeredByAgentEvent& FlashEffect(std::size_t i) override { return flashEffects[i]; }
    std::vector<FlashFXTriggeredByEnemyEvent> flashEffects;
};

} // namespace Orvane
