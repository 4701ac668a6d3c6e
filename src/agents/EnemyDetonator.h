// A kamikaze enemy: once the player's ship comes within `detonationStartRadius` it starts a countdown of
// `timeToDetonate` seconds, then explodes, hurting the ship only if it is still within `explosionRadius`,
// and is eliminated like any destroyed enemy (rewards and drops included).
//
// The countdown is one routine of the enemy's life: leaving play stops it, so a detonator shot down or
// pooled mid-countdown never explodes, and the next life may count down again. Distances are measured in
// the x-y plane to the level's ship while it is alive.
#pragma once
#include "agents/Enemy.h"

namespace Orvane {

class EnemyDetonator : public Enemy {
    ENGINE_COMPONENT(EnemyDetonator)
public:
    CoreEvent& OnDetonationStart = Offer(AgentEvent::DetonationStart);
    // Raised when the explosion reaches the ship, before the damage.
    CoreEvent OnExplosionHitTarget;

    void Reflect(Engine::Fields& f) override;
    void Update() override;

    // Every life may count down once.
    void ResetSettings() override;

    bool IsDetonationActivated() const { return isDetenationActivated; }
    // Distance to the level's ship; infinite while there is no ship alive.
    float DistanceToTarget() const;
    float ExplosionRadius() const { return explosionRadius; }
    float DetonationStartRadius() const { return detonationStartRadius; }

protected:
    virtual Engine::Routine Detonate();

    float explosionDamage = 0;
    float explosionRadius = 0;
    float detonationStartRadius = 0;
    float timeToDetonate = 0;
    bool isDetenationActivated = false;
};

} // namespace Orvane
