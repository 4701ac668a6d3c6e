#include "agents/Agent.h"

#include "platform/app/Log.h"

#include <string>

namespace Orvane {

void Agent::Awake() {
    changingIsInvincibleBool.OnChangeToTrue.Subscribe(Action::Bind<&Agent::RaiseInvincibilityStart>(this));
    changingIsInvincibleBool.OnChangeToFalse.Subscribe(Action::Bind<&Agent::RaiseInvincibilityEnd>(this));
}

void Agent::SetIsInvincibleTrigger1(bool value) {
    isInvincibleTrigger1 = value;
    changingIsInvincibleBool.SetCurrentValue(isInvincibleTrigger1 || isInvincibleTrigger2);
}

void Agent::SetIsInvincibleTrigger2(bool value) {
    isInvincibleTrigger2 = value;
    changingIsInvincibleBool.SetCurrentValue(isInvincibleTrigger1 || isInvincibleTrigger2);
}

void Agent::Eliminate() {
    OnElimination.Raise(nullptr);
    gameObject().SetActive(false);
}

CoreEvent* Agent::EventFor(AgentEvent agentEvent) {
    switch (agentEvent) {
    case AgentEvent::Activation: return &OnActivation;
    case AgentEvent::Elimination: return &OnElimination;
    case AgentEvent::TakeHit: return &OnTakeHit;
    case AgentEvent::HealthDamage: return &OnHealthDamage;
    case AgentEvent::ShieldDamage: return &OnShieldDamage;
    case AgentEvent::InvincibilityStart: return &OnInvincibilityStart;
    case AgentEvent::InvincibilityEnd: return &OnInvincibilityEnd;
    default: return nullptr;
    }
}

void Agent::Subscribe(const CoreDelegate& method, AgentEvent agentEvent) {
    if (CoreEvent* e = EventFor(agentEvent)) e->Subscribe(method);
    else
        Engine::Log::Write("Agent: the event " + std::to_string(static_cast<int>(agentEvent)) +
                           " can't be subscribed to on " + gameObject().Name() + ".");
}

} // namespace Orvane
