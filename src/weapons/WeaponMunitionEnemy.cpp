/*
 * Gives the munition weapon its single stage, read from content, and takes the munitions from the
 * enemy pool. Rate combines the copied stage rate with the weapon's own factor and the shared
 * enemy factor on each call. A zero in either factor therefore stops the firing.
 */
#include "weapons/WeaponMunitionEnemy.h"

#include "level/CurrentMultiplier.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "pools/MunitionPoolEnemy.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponMunitionEnemy);

void WeaponMunitionEnemy::Reflect(Engine::Fields& f) {
    WeaponMunition::Reflect(f);
    // A weapon without a stage record is a configuration fault that firing reports, so its absence is kept.
    if (f.Loading() ? f.Find("stage") != nullptr : hasStage) {
        f.Field("stage", stage);
        // Remembered so that a pass which is not loading visits the stage only if one was read.
        hasStage = true;
        if (f.Loading()) MakeRoomForStage(stage);
    }
}

float WeaponMunitionEnemy::Rate() const {
    return rate * rateControlMultiplier * CurrentMultiplier::EnemiesWeaponsRateMultiplier();
}

const WeaponMunitionStage* WeaponMunitionEnemy::CurrentStage() const {
    if (!hasStage) {
        Engine::Log::Write(
            "WeaponMunitionEnemy: One of your enemies munition weapons does not have a stage, please "
            "double check your enemies munition weapons are not empty");
        return nullptr;
    }
    return &stage;
}

bool WeaponMunitionEnemy::CanFindMunitionPool() const {
    if (MunitionPoolEnemy::Instance()) return true;
    Engine::Log::Write(
        "WeaponMunitionEnemy: an enemy weapon is trying to fire but it can't find the enemy munition "
        "pool instance.");
    return false;
}

Engine::GameObject* WeaponMunitionEnemy::SpawnMunition() {
    // Relies on Fire having passed CanFindMunitionPool first, as the instance is used without a
    // test here.
    return MunitionPoolEnemy::Instance()->Spawn(munitionTemplate.Name());
}

} // namespace Orvane
