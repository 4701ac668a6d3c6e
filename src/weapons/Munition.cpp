/*
 * Runs a pooled projectile's flight from activation to its return. Enabling the object starts the
 * lifetime countdown, and Despawn announces the hit before handing the object to a pool. The
 * object's layer picks both that pool and the damage factor, so it must be set correctly before
 * either is needed.
 */
#include "weapons/Munition.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"

namespace Orvane {

void Munition::Reflect(Engine::Fields& f) {
    f.Field("poolLimit", poolLimit, 0, 10000);
    f.Field("isIndependentOfWeaponRotation", isIndependentOfWeaponRotation);
    f.Field("damage", damage);
    f.Field("lifetime", lifetime);
    // A loaded limit of zero or less becomes 10, so content cannot leave a munition with an empty
    // pool limit.
    if (f.Loading() && poolLimit <= 0) poolLimit = 10;
}

void Munition::OnEnable() {
    // A lifetime of zero or less starts no countdown; such a munition flies until something else
    // despawns it.
    if (lifetime > 0) StartRoutine(DespawnAfterLifetime());
}

void Munition::OnDisable() {
    StopAllRoutines();
}

Engine::Routine Munition::DespawnAfterLifetime() {
    co_await Engine::WaitForSeconds(lifetime);
    Despawn();
}

float Munition::Damage() const {
    if (gameObject().Layer() == ProjectLayers::PlayerMunition)
        return damage * CurrentMultiplier::PlayerMunitionDamageMultiplier();
    // Every layer but the player's takes the enemies' factor; damage 10 with a factor of 1.5 gives
    // 15.
    return damage * CurrentMultiplier::EnemiesMunitionDamageMultiplier();
}

void Munition::NotifyOfOnHit() {
    // Listeners get null arguments and must not read them.
    if (Level::IsFinishedLoading()) OnHit.Raise(nullptr);
}

void Munition::Despawn() {
    // Comes before the pool call because hit effects read the munition's position while handling
    // the event.
    NotifyOfOnHit();
    Engine::GameObject& object = gameObject();
    int layer = object.Layer();
    if (layer == ProjectLayers::EnemyMunition) {
        if (MunitionPoolEnemy* pool = MunitionPoolEnemy::Instance()) {
            pool->Despawn(object);
            return;
        }
        Engine::Log::Write(
            "Munition: trying to despawn a munition using its lifetime but couldn't find the munition "
            "pool enemy instance for it.");
    } else if (layer == ProjectLayers::PlayerMunition) {
        if (MunitionPoolPlayer* pool = MunitionPoolPlayer::Instance()) {
            pool->Despawn(object);
            return;
        }
        Engine::Log::Write(
            "Munition: trying to despawn a munition using its lifetime but couldn't find the munition "
            "pool player instance for it.");
    } else {
        Engine::Log::Write(
            "Munition: A munition somehow does not have the right layer it should have , have you "
            "forgotten a bullet or a missile active by mistake in the scene?");
    }
    // Reached only when no pool took the object; switching it off still ends the flight.
    object.SetActive(false);
}

} // namespace Orvane
