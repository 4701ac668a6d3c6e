// An actor that can be hit: the player's ship and every enemy.
//
// This is the part of the damage model the level relies on: the agent's events, subscription by agent
// event, the second invincibility trigger and elimination. Vitals, hits and collisions build on it.
#pragma once
#include "core/ChangingBool.h"
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Agent : public Engine::Component {
public:
    CoreEvent OnActivation;
    CoreEvent OnElimination;
    CoreEvent OnTakeHit;
    CoreEvent OnHealthDamage;
    CoreEvent OnShieldDamage;
    CoreEvent OnInvincibilityStart;
    CoreEvent OnInvincibilityEnd;

    void Awake() override;

    bool IsInvincible() const { return changingIsInvincibleBool.CurrentValue(); }
    bool IsInvincibleTrigger1() const { return isInvincibleTrigger1; }
    void SetIsInvincibleTrigger1(bool value);
    bool IsInvincibleTrigger2() const { return isInvincibleTrigger2; }
    void SetIsInvincibleTrigger2(bool value);

    virtual void Eliminate();
    // Adds `method` to the event named by `agentEvent`.
    virtual void Subscribe(const CoreDelegate& method, AgentEvent agentEvent);

protected:
    // Returns the event for an agent event this class knows, or null.
    virtual CoreEvent* EventFor(AgentEvent agentEvent);
    void RaiseInvincibilityStart() { OnInvincibilityStart.Raise(nullptr); }
    void RaiseInvincibilityEnd() { OnInvincibilityEnd.Raise(nullptr); }

    ChangingBool changingIsInvincibleBool;
    bool isInvincibleTrigger1 = false;
    bool isInvincibleTrigger2 = false;
};

} // namespace Orvane
