// One pooled projectile. It deals no damage itself: the agent it touches looks the damage up by the
// munition's name in its side's pool and sends it home. The physics layer says which pool is home.
//
// The lifetime routine runs per flight: leaving play stops it, so an earlier flight can never despawn a
// later one.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Munition : public Engine::Component {
public:
    // Its hit effects subscribe as a pooled copy first wakes, in play; the room is made with the copy.
    Munition() { OnHit.Reserve(2); }
    CoreEvent OnHit;

    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Places and launches a munition just taken from the pool. `firingRotation` is degrees about z.
    virtual void Initialize(Engine::Vector3 weaponPosition, float firingRotation,
                            Engine::Vector2 emitDirection) = 0;

    // Back to the pool of its layer, announcing the hit first once the level is running.
    void Despawn();
    // Called by an agent that wants this munition's hit effects.
    void NotifyOfOnHit();

    int PoolLimit() const { return poolLimit; }
    // The damage times the difficulty factor of the side its layer belongs to.
    float Damage() const;
    bool IsIndependentOfWeaponRotation() const { return isIndependentOfWeaponRotation; }
    float Lifetime() const { return lifetime; }

protected:
    int poolLimit = 10;
    bool isIndependentOfWeaponRotation = false;
    float damage = 0;
    float lifetime = 0;

private:
    Engine::Routine DespawnAfterLifetime();
};

} // namespace Orvane
