// A collectible that enemies drop. When the player's ship enters its trigger it applies its effects to the
// ship in order, announces each one, and goes back to the pickup pool.
//
// A pickup keeps no state between uses, so a pooled copy is ready again as soon as it is despawned.
#pragma once
#include "agents/PickupEffect.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Orvane {

class Player;

class Pickup : public Engine::Component {
    ENGINE_COMPONENT(Pickup)
public:
    void Reflect(Engine::Fields& f) override;
    void OnTriggerEnter2D(Engine::Collider2D& collider) override;

    // How many copies the pickup pool makes in advance.
    int PoolLimit() const { return poolLimit; }
    const std::vector<PickupEffect>& PickupEffects() const { return pickupEffects; }

    // The collection sequence; anything but the player's ship is ignored.
    void HitByPlayer(Engine::Collider2D& collider);
    // One effect on the ship, followed by its OnPickUp.
    static void ApplyEffect(Player& player, const PickupEffect& effect);

private:
    int poolLimit = 0;
    std::vector<PickupEffect> pickupEffects;
};

} // namespace Orvane
