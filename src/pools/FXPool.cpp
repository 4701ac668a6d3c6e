/*
 * Collects the visual effects named by the player, the indexed enemies and their weapons, and has
 * copies of each made ahead of play. Pool walks the effect spawners first, then refreshes four
 * weapon lists and goes through them for muzzle flashes and impacts. Both walks end in the
 * two-argument PoolFX, which hands the template to the base pool under the effect's name. Munition
 * impacts are read from master copies, so the munition pools must be filled before Pool runs.
 */
#include "pools/FXPool.h"

#include "agents/Agent.h"
#include "agents/Player.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "effects/FxSpawner.h"
#include "level/Level.h"
#include "movement/ConstrainedPoint.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"
#include "weapons/ArmamentFX.h"
#include "weapons/WeaponMunitionEnemy.h"
#include "weapons/WeaponMunitionPlayer.h"
#include "weapons/WeaponParticleEnemy.h"
#include "weapons/WeaponParticlePlayer.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FXPool);

void FXPool::Reflect(Engine::Fields& f) {
    f.Field("poolLimit", poolLimit, 0, 10000);
    // A loaded limit of zero or less becomes 10, so content can't switch the pool off with 0.
    if (f.Loading() && poolLimit <= 0) poolLimit = 10;
}

void FXPool::Awake() {
    instance = this;
    growsByBlock = true; // effects are alike whenever they are made
    // Only registered here: Pool reads the player's ship and the enemy index, which must exist by
    // the time its stage runs.
    Initializer::Register<&FXPool::Pool>(this, StartupStage::Placement);
}

int FXPool::Layer() const {
    return ProjectLayers::FX;
}

void FXPool::Pool() {
    CreateHierarchy();
    if (Level* level = Level::Instance()) {
        if (Player* player = level->PlayerComp()) {
            if (const FxSpawner* spawner = player->GetComponent<FxSpawner>()) PoolSpawnerFXs(*spawner);
        }
    }
    if (EnemyPool* enemyPool = EnemyPool::Instance()) {
        for (const auto& [name, agent] : enemyPool->EnemyByName()) {
            if (!agent) continue;
            if (const FxSpawner* spawner = agent->GetComponent<FxSpawner>()) PoolSpawnerFXs(*spawner);
        }
    }
    ListPlayerWeapons();
    ListEnemyWeapons();
    for (WeaponMunitionPlayer* weapon : playerMunitionWeapons) {
        PoolFireFX(*weapon);
        // Each stage of a player weapon can name its own munition, so all are walked; an enemy
        // weapon below gives only its current one.
        for (const WeaponMunitionStage& stage : weapon->Stages())
            PoolMunitionHitFX(stage.MunitionTemplate, true);
    }
    for (WeaponParticlePlayer* weapon : playerParticleWeapons) {
        PoolFireFX(*weapon);
        PoolParticleHitFX(*weapon);
    }
    for (WeaponMunitionEnemy* weapon : enemyMunitionWeapons) {
        PoolFireFX(*weapon);
        if (const WeaponMunitionStage* stage = weapon->CurrentStage())
            PoolMunitionHitFX(stage->MunitionTemplate, false);
    }
    for (WeaponParticleEnemy* weapon : enemyParticleWeapons) {
        PoolFireFX(*weapon);
        PoolParticleHitFX(*weapon);
    }
}

void FXPool::ListPlayerWeapons() {
    // Cleared before the early return, so a refill without a player leaves empty lists, not
    // pointers from the last one.
    playerMunitionWeapons.clear();
    playerParticleWeapons.clear();
    Level* level = Level::Instance();
    Player* player = level ? level->PlayerComp() : nullptr;
    if (!player) return;
    // An empty slot and a weapon of another type both come out of the cast as null and drop out.
    for (const Engine::Ref<WeaponMunition>& slot : player->MunitionWeapons())
        if (auto* w = dynamic_cast<WeaponMunitionPlayer*>(slot.Get())) playerMunitionWeapons.push_back(w);
    for (const Engine::Ref<WeaponParticle>& slot : player->ParticleWeapons())
        if (auto* w = dynamic_cast<WeaponParticlePlayer*>(slot.Get())) playerParticleWeapons.push_back(w);
}

void FXPool::ListEnemyWeapons() {
    enemyMunitionWeapons.clear();
    enemyParticleWeapons.clear();
    EnemyPool* enemyPool = EnemyPool::Instance();
    if (!enemyPool) return;
    for (const auto& [name, agent] : enemyPool->EnemyByName()) {
        if (!agent) continue;
        for (const Engine::Ref<WeaponMunition>& slot : agent->MunitionWeapons())
            if (auto* w = dynamic_cast<WeaponMunitionEnemy*>(slot.Get())) enemyMunitionWeapons.push_back(w);
        for (const Engine::Ref<WeaponParticle>& slot : agent->ParticleWeapons())
            if (auto* w = dynamic_cast<WeaponParticleEnemy*>(slot.Get())) enemyParticleWeapons.push_back(w);
    }
}

void FXPool::PoolFireFX(const Weapon& weapon) {
    const WeaponFireFX* fx = weapon.GetComponent<WeaponFireFX>();
    if (!fx) return;
    PoolFX(fx->FxGo(), ImpactCopies());
    // A flash that rides with its weapon follows it through a ConstrainedPoint: every copy gets one now
    // (a copy the pool grows later is made from the master copy, which has it too), not at its first
    // spawn in play.
    if (!fx->IsFXConstrainedToWeapon() || !fx->FxGo()) return;
    // Must follow PoolFX, which makes the copies walked here. Two weapons can share one effect, so
    // the same copies may come by twice; the test keeps them from getting a second
    // ConstrainedPoint.
    ForEachCopy(fx->FxGo().Name(), [](Engine::GameObject& copy) {
        if (!copy.GetComponent<ConstrainedPoint>()) copy.AddComponent<ConstrainedPoint>();
    });
}

void FXPool::PoolParticleHitFX(const Weapon& weapon) {
    if (const ParticleHitFX* fx = weapon.GetComponent<ParticleHitFX>()) PoolFX(fx->FxGo(), ImpactCopies());
}

void FXPool::PoolMunitionHitFX(const Engine::PrefabRef& munition, bool playerSide) {
    if (!munition) return;
    // The munition pools are filled before this one: their master copy carries the effect component.
    PoolBase* pool = playerSide ? static_cast<PoolBase*>(MunitionPoolPlayer::Instance())
                                : static_cast<PoolBase*>(MunitionPoolEnemy::Instance());
    // A munition that its side's pool never took in gives null here, and its impact is skipped.
    Engine::GameObject* master =
        pool && pool->HasGoClone(munition.Name()) ? pool->FindGoClone(munition.Name()) : nullptr;
    if (!master) return;
    if (const MunitionHitFX* fx = master->GetComponent<MunitionHitFX>()) PoolFX(fx->FxGo(), ImpactCopies());
}

void FXPool::PoolSpawnerFXs(const FxSpawner& spawner) {
    for (std::size_t i = 0; i < spawner.FXCount(); ++i) {
        const auto& fx = spawner.FX(i);
        // With a limit of 10, a take-hit effect asks for 60 copies and any other for 10.
        PoolFX(fx.FxGo(), fx.agentEvent() == AgentEvent::TakeHit ? ImpactCopies() : poolLimit);
    }
}

void FXPool::PoolFX(const Engine::PrefabRef& fx) {
    PoolFX(fx, poolLimit);
}

void FXPool::PoolFX(const Engine::PrefabRef& fx, int count) {
    // Unset effects end here, so callers may pass them unchecked; past this line Get() is
    // dereferenced.
    if (!fx) return;
    PoolTemplate(fx.Name(), *fx.Get(), count);
}

int FXPool::ImpactCopies() const {
    // A limit of 1666 gives 9996, while 1667 would give 10002 and is cut to 10000.
    return std::min(poolLimit * ImpactPoolFactor, 10000);
}

void FXPool::Despawn(Engine::GameObject& object) {
    PoolBase::Despawn(object);
    // Done after the base call; with no pool object the copy keeps the parent it has by then.
    if (Engine::GameObject* hierarchy = PoolHierarchy())
        object.transform.SetParent(&hierarchy->transform, true);
}

} // namespace Orvane
