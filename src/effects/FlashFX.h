// Hit flashes: the agent's sprites tinted by a colour that fades back to white, in answer to agent events
// bound in data. Every binding of one component paints the same renderers (by default the one on the
// component's own object). Disabling the agent ends every flash and leaves the renderers white, so a
// pooled enemy always comes back untinted.
#pragma once
#include "effects/FlashFXTriggeredByAgentEvent.h"
#include "platform/content/Fields.h"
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

// The flashes of one side's bindings, listed in "flashEffects".
template <class Binding>
class FlashFXOf : public FlashFX {
public:
    void Reflect(Engine::Fields& f) override {
        FlashFX::Reflect(f);
        f.Field("flashEffects", flashEffects);
    }
    std::size_t FlashCount() const override { return flashEffects.size(); }
    FlashFXTriggeredByAgentEvent& FlashEffect(std::size_t i) override { return flashEffects[i]; }
    std::vector<Binding> flashEffects;
};

class FlashFXPlayer : public FlashFXOf<FlashFXTriggeredByPlayerEvent> {
    ENGINE_COMPONENT(FlashFXPlayer)
};

class FlashFXEnemy : public FlashFXOf<FlashFXTriggeredByEnemyEvent> {
    ENGINE_COMPONENT(FlashFXEnemy)
};

} // namespace Orvane
