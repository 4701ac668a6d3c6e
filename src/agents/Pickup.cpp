/*
 * Turns a trigger contact with the ship into a list of effects on it. HitByPlayer filters the
 * contact, passes the effects one by one to ApplyEffect and then returns the copy to its pool.
 * ApplyEffect maps an effect's type to one call on the ship or the level and finishes with the
 * common pickup notice.
 */
#include "agents/Pickup.h"

#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "pools/PickupPool.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Pickup);

void Pickup::Reflect(Engine::Fields& f) {
    f.Field("poolLimit", poolLimit, 0, 10000);
    f.Field("pickupEffects", pickupEffects);
}

void Pickup::OnTriggerEnter2D(Engine::Collider2D& collider) {
    HitByPlayer(collider);
}

void Pickup::HitByPlayer(Engine::Collider2D& collider) {
    // A copy already collected in this step (two contacts at once) must not pay out twice.
    if (!gameObject().activeInHierarchy()) return;
    Engine::GameObject& other = collider.gameObject();
    // The layer test comes first and is cheap; the component test after it drops objects on that
    // layer that are not the ship itself. The effects can then take the ship by reference.
    if (other.Layer() != ProjectLayers::Player) return;
    Player* player = other.GetComponent<Player>();
    if (!player) return;
    for (const PickupEffect& effect : pickupEffects)
        ApplyEffect(*player, effect);
    if (PickupPool* pool = PickupPool::Instance()) pool->Despawn(gameObject());
}

void Pickup::ApplyEffect(Player& player, const PickupEffect& effect) {
    // One whole number serves all types: stages, lives, points and coins use it as it is, vitals,
    // seconds and speed as a float.
    const int amount = effect.Amount();
    const float floatAmount = static_cast<float>(amount);
    switch (effect.Type()) {
    case PickupType::Heal:
        player.Heal(floatAmount);
        break;
    case PickupType::Health:
        // Unlike Heal, this fills health alone and passes nothing on to the shield.
        player.FillHealth(floatAmount);
        break;
    case PickupType::Shield:
        player.FillShield(floatAmount);
        break;
    case PickupType::HealthUpgrade:
        player.UpgradeHealth(floatAmount);
        break;
    case PickupType::ShieldUpgrade:
        player.UpgradeShield(floatAmount);
        break;
    case PickupType::Invincibilty:
        player.AddImmunityTime(floatAmount);
        break;
    case PickupType::Lives:
        // Without a level the lives stay as they are, but the ship is still notified; points and
        // coins work the same way.
        if (Level* level = Level::Instance()) level->AdjustPlayerLives(amount);
        player.NotifyOfPlayerLivesPickup();
        break;
    case PickupType::WeaponUpgrade:
        player.UpgradeWeapons(amount);
        break;
    case PickupType::VisualUpgrade:
        player.UpgradeVisual(amount);
        break;
    case PickupType::SpeedChange:
        player.AdjustSpeed(floatAmount);
        break;
    case PickupType::Point:
        // The plain amount: difficulty factors apply to enemy rewards only.
        if (Level* level = Level::Instance()) level->AddScore(amount);
        player.NotifiyOfPointsPickup();
        break;
    case PickupType::Coin:
        if (Level* level = Level::Instance()) level->AddCoins(amount);
        player.NotifiyOfCoinsPickup();
        break;
    // Reached by a type with no case above. The value is checked against the list of names before
    // it is used as an index, and one outside the list is logged as its number.
    default: {
        auto names = EnumNames(PickupType{});
        const int value = static_cast<int>(effect.Type());
        const std::string name = value >= 0 && static_cast<std::size_t>(value) < names.size()
                                     ? names[static_cast<std::size_t>(value)]
                                     : std::to_string(value);
        Engine::Log::Write("Pickup: Can't find an implementation for this type of pickup: " + name);
        break;
    }
    }
    // Outside the switch, so it follows the type's own event and is also sent for a type that was
    // only logged.
    player.NotifiyOfPickup(effect.Type());
}

} // namespace Orvane
