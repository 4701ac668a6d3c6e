/*
 * Adds damage by body contact to the agent. A collision on the opposing layer leads to the other
 * body's AgentCollidable, and ProcessCollisionHit then raises the events on both sides, starts the
 * cool-down and passes the damage to TakeHit.
 */
#include "agents/AgentCollidable.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"

namespace Orvane {

void AgentCollidable::Reflect(Engine::Fields& f) {
    Agent::Reflect(f);
    f.Field("collisionDamage", collisionDamage);
    f.Field("canTakeCollisions", canTakeCollisions);
    f.Field("collisionCoolDownTime", collisionCoolDownTime);
}

void AgentCollidable::ResetSettings() {
    Agent::ResetSettings();
    // Disabling stops a running cool-down before it can reopen the agent, so the next enabling
    // restores the flag from the setting.
    canTakeCollisionsNow = canTakeCollisions;
}

void AgentCollidable::OnCollisionEnter2D(Engine::Collision2D& collision) {
    if (!canTakeCollisionsNow || IsInvincible()) return;
    if (collision.gameObject && collision.gameObject->Layer() == OpposingFactionLayer())
        HitByOpposingFaction(collision);
}

void AgentCollidable::HitByOpposingFaction(Engine::Collision2D& collision) {
    auto* other = collision.gameObject->GetComponent<AgentCollidable>();
    if (!other) {
        Engine::Log::Write(
            "AgentCollidable: Did you assign an enemy/player layer to something which isn't an "
            "enemy/player, or did you forget to add an enemy or player component somewhere? Was "
            "unable to get thecomponent of an agentCollidable when was hit by what was supposed to "
            "be an agentCollidable.");
        return;
    }
    // A body that deals no damage raises no event and starts no cool-down.
    if (other->CollisionDamage() > 0) ProcessCollisionHit(*other);
}

void AgentCollidable::ProcessCollisionHit(AgentCollidable& collisionDealingAgent) {
    OnTakeCollision.Raise(nullptr);
    collisionDealingAgent.OnDealCollision.Raise(nullptr);
    // Started before TakeHit, which may deactivate this agent; an agent already inactive skips it.
    if (gameObject().activeInHierarchy()) StartRoutine(CoolDownAfterCollision(&collisionDealingAgent));
    TakeHit(collisionDealingAgent.CollisionDamage());
}

Engine::Routine AgentCollidable::CoolDownAfterCollision(Engine::Ref<AgentCollidable>) {
    canTakeCollisionsNow = false;
    co_await Engine::WaitForSeconds(collisionCoolDownTime);
    if (canTakeCollisions) canTakeCollisionsNow = true;
}

} // namespace Orvane
