#include "effects/FlashFX.h"

#include "agents/AgentCollidable.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FlashFXPlayer);
ENGINE_REGISTER_COMPONENT(FlashFXEnemy);

void FlashFX::Reflect(Engine::Fields& f) {
    f.Field("targetRenderers", targetRenderers);
}

void FlashFX::Awake() {
    AgentCollidable* controller = GetComponent<AgentCollidable>();
    if (!controller) {
        Engine::Log::Write("FlashFX: " + gameObject().Name() +
                           "Can't find the agent that controls a FlashFX.");
        return;
    }
    agent = controller;
    if (targetRenderers.empty()) targetRenderers.push_back(GetComponent<Engine::SpriteRenderer>());
    if (!targetRenderers.front()) {
        Engine::Log::Write("FlashFX: Can't find a renderer to change its color for agent named: " +
                           gameObject().Name());
        return;
    }
    InitializeFlashEffects();
}

void FlashFX::InitializeFlashEffects() {
    AgentCollidable* controller = agent.Get();
    if (!controller) return;
    for (std::size_t i = 0; i < FlashCount(); ++i)
        FlashEffect(i).Initialize(*this, targetRenderers, *controller);
}

void FlashFX::OnDisable() {
    StopFlashes();
    ResetRenderersColor();
}

void FlashFX::StopFlashes() {
    StopAllRoutines();
    for (std::size_t i = 0; i < FlashCount(); ++i)
        FlashEffect(i).StopFlash();
}

void FlashFX::ResetRenderersColor() const {
    for (const Engine::Ref<Engine::SpriteRenderer>& r : targetRenderers)
        if (Engine::SpriteRenderer* sprite = r.Get()) sprite->color = Engine::Color::White();
}

// ---- bindings ----

void FlashFXTriggeredByAgentEvent::Reflect(Engine::Fields& f) {
    f.Field("color", color);
    f.Field("flashTime", flashTime);
    trigger.Field(f);
    if (f.Loading() && !(flashTime > 0)) f.Fail("flashTime must be above 0");
}

void FlashFXTriggeredByAgentEvent::Initialize(
    FlashFX& flashFX, const std::vector<Engine::Ref<Engine::SpriteRenderer>>& renderers,
    AgentCollidable& owner) {
    flashFXInstance = &flashFX;
    targetRenderers = &renderers;
    owner.Subscribe(CoreDelegate::Bind<&FlashFXTriggeredByAgentEvent::StartFlash>(this), agentEvent());
}

void FlashFXTriggeredByAgentEvent::StartFlash(const EventArgs*) {
    FlashFX* owner = flashFXInstance.Get();
    if (!owner) return;
    if (isFlashing) owner->StopFlashes();
    if (owner->gameObject().activeInHierarchy()) owner->StartRoutine(Flash());
}

void FlashFXTriggeredByAgentEvent::StopFlash() {
    isFlashing = false;
}

Engine::Routine FlashFXTriggeredByAgentEvent::Flash() {
    const double start = Engine::Time::time();
    const double end = start + flashTime;
    isFlashing = true;
    for (double t = start; t <= end; t = Engine::Time::time()) {
        SetRendererColor(SampleFlashColor(float((t - start) / flashTime)));
        co_await Engine::WaitForNextFrame();
    }
    SetRendererColor(Engine::Color::White());
    isFlashing = false;
}

Engine::Color FlashFXTriggeredByAgentEvent::SampleFlashColor(float p) const {
    const float w = 1 - p; // weight of the flash colour
    return {1 + (color.r - 1) * w, 1 + (color.g - 1) * w, 1 + (color.b - 1) * w, 1 + (color.a - 1) * w};
}

void FlashFXTriggeredByAgentEvent::SetRendererColor(Engine::Color c) const {
    if (!targetRenderers) return;
    for (const Engine::Ref<Engine::SpriteRenderer>& r : *targetRenderers)
        if (Engine::SpriteRenderer* sprite = r.Get()) sprite->color = c;
}

} // namespace Orvane
