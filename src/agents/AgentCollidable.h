// An agent whose body hurts the opposing side on contact and can be hurt by it.
//
// Each side of a contact decides for itself: it takes the other body's collision damage if it can take
// collisions, then ignores bodies for a cool-down so that one touch is one hit.
#pragma once
#include "agents/Agent.h"

namespace Orvane {

class AgentCollidable : public Agent {
public:
    CoreEvent& OnTakeCollision = Offer(AgentEvent::TakeCollision);
    CoreEvent& OnDealCollision = Offer(AgentEvent::DealCollision);

    void Reflect(Engine::Fields& f) override;
    void OnCollisionEnter2D(Engine::Collision2D& collision) override;

    void ResetSettings() override;

    // The damage this body deals to the opposing side.
    virtual float CollisionDamage() const { return collisionDamage; }
    virtual int OpposingFactionLayer() const = 0;
    bool CanTakeCollisions() const { return canTakeCollisionsNow; }
    void SetCanTakeCollisions(bool value) { canTakeCollisionsNow = value; }

protected:
    virtual void HitByOpposingFaction(Engine::Collision2D& collision);
    virtual void ProcessCollisionHit(AgentCollidable& collisionDealingAgent);
    virtual Engine::Routine CoolDownAfterCollision(Engine::Ref<AgentCollidable> collisionDealingAgent);

    float collisionDamage = 0;
    bool canTakeCollisions = false;
    float collisionCoolDownTime = 0;

private:
    bool canTakeCollisionsNow = false;
};

} // namespace Orvane
