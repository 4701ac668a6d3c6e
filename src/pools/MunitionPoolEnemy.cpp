/*
 * Supplies the enemy side of the munition fill that the base class runs. Pool asks CanListWeapons
 * first, then gathers weapons from the indexed enemies and pools the munition of each one's
 * current stage.
 */
#include "pools/MunitionPoolEnemy.h"

#include "agents/Agent.h"
#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "pools/EnemyPool.h"
#include "weapons/WeaponMunitionEnemy.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MunitionPoolEnemy);

MunitionPoolEnemy::MunitionPoolEnemy() : MunitionPool(ProjectLayers::EnemyMunition, HierarchyName) {}

void MunitionPoolEnemy::Awake() {
    instance = this;
    MunitionPool::Awake();
}

bool MunitionPoolEnemy::CanListWeapons() const {
    // An empty index stops the fill before even the pool's object is made. It also lets
    // ListWeapons use the enemy pool without a null check.
    return EnemyPool::Instance() && !EnemyPool::Instance()->EnemyByName().empty();
}

void MunitionPoolEnemy::ListWeapons() {
    for (const auto& [name, enemyRef] : EnemyPool::Instance()->EnemyByName()) {
        Agent* enemy = enemyRef.Get();
        // The index holds references, so an entry whose enemy is gone is passed over.
        if (!enemy) continue;
        for (const Engine::Ref<WeaponMunition>& slot : enemy->MunitionWeapons()) {
            if (WeaponMunition* weapon = slot.Get())
                weaponsMunition.push_back(weapon);
            else
                Engine::Log::Write("MunitionPoolEnemy: One of your enemies called: " + name +
                                   " munition weapons slots is empty.");
        }
    }
}

void MunitionPoolEnemy::GoThroughWeaponsLists() {
    for (WeaponMunition* weapon : weaponsMunition) {
        auto* enemyWeapon = dynamic_cast<WeaponMunitionEnemy*>(weapon);
        // Weapons of any other type are dropped without a log line, unlike empty slots and missing
        // munitions.
        if (!enemyWeapon) continue;
        const WeaponMunitionStage* stage = enemyWeapon->CurrentStage();
        if (!stage || !stage->MunitionTemplate)
            Engine::Log::Write(
                "MunitionPools: A munition weapon doesn't seem to have a munition plugged in and its "
                "munition can't be pooled.");
        else
            CreateAndIndexMunition(stage->MunitionTemplate);
    }
}

} // namespace Orvane
