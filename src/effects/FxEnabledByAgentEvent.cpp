#include "effects/FxEnabledByAgentEvent.h"

#include "agents/AgentCollidable.h"
#include "effects/FxEnabler.h"
#include "platform/content/Fields.h"

namespace Orvane {

void FxEnabledByAgentEvent::Reflect(Engine::Fields& f) {
    f.Field("fxGo", fxGo);
    f.Field("disableAfterTime", disableAfterTime);
    trigger.Field(f);
}

void FxEnabledByAgentEvent::Initialize(FxEnabler& enabler, AgentCollidable& agent) {
    fxEnablerInstance = &enabler;
    // The event is read once, here, and the delegate points at this binding, so neither its
    // trigger nor its address may change afterwards.
    agent.Subscribe(CoreDelegate::Bind<&FxEnabledByAgentEvent::Enable>(this), agentEvent());
}

void FxEnabledByAgentEvent::Enable(const EventArgs*) {
    Engine::GameObject* fx = fxGo.Get();
    // Already on: its running switch-off timer stays as it is.
    if (!fx || fx->activeSelf()) return;
    fx->SetActive(true);
    FxEnabler* enabler = fxEnablerInstance.Get();
    if (disableAfterTime > 0 && enabler) enabler->StartRoutine(DisableAfterTime());
}

Engine::Routine FxEnabledByAgentEvent::DisableAfterTime() {
    co_await Engine::WaitForSeconds(disableAfterTime);
    Decomission();
}

void FxEnabledByAgentEvent::Decomission() {
    if (Engine::GameObject* fx = fxGo.Get()) fx->SetActive(false);
}

} // namespace Orvane
