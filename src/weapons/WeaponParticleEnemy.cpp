/*
 * Supplies the enemy side of a particle weapon: one required stage, the player's layer as target
 * and the shared enemy factors. The rate factor is applied on every call of Rate. Those for damage
 * and speed are asked for when a stage is taken.
 */
#include "weapons/WeaponParticleEnemy.h"

#include "agents/AgentCollidable.h"
#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponParticleEnemy);

void WeaponParticleEnemy::Reflect(Engine::Fields& f) {
    if (f.Loading() && !f.Find("Stage")) f.Fail("an enemy particle weapon needs its Stage");
    f.Field("Stage", stage);
    // Has to follow the stage field, since the room is measured from the loaded names and curve.
    if (f.Loading()) MakeRoomForStages();
}

float WeaponParticleEnemy::Rate() const {
    return rate * rateControlMultiplier * CurrentMultiplier::EnemiesWeaponsRateMultiplier();
}

int WeaponParticleEnemy::layerToHit() const {
    return ProjectLayers::Player;
}

float WeaponParticleEnemy::DamageMultiplier() const {
    return CurrentMultiplier::EnemiesMunitionDamageMultiplier();
}

float WeaponParticleEnemy::SpeedMultiplier() const {
    return CurrentMultiplier::EnemiesMunitionSpeedMultiplier();
}

AgentCollidable* WeaponParticleEnemy::FindHitAgent(Engine::GameObject& hit) const {
    if (AgentCollidable* agent = hit.GetComponent<AgentCollidable>()) return agent;
    // Returning null makes OnParticleCollision skip the damage; the hit event has already been
    // raised by then.
    Engine::Log::Write(
        "WeaponParticleEnemy: You seem to have assigned a player layer to a game object with no "
        "player componenet.");
    return nullptr;
}

} // namespace Orvane
