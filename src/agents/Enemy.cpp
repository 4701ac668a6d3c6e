/*
 * Runs an enemy's life from enabling to leaving play. OnEnable starts the spawn invincibility and
 * the optional timer, and enters the enemy in the in-game registry once the level has loaded;
 * OnDisable takes it out again. Eliminate pays rewards, scatters drops and raises its event before
 * it calls Despawn, while the despawning field and the plain timer call Despawn directly. Despawn
 * is virtual, so a derived enemy can change how it leaves play without touching the reward path.
 */
#include "agents/Enemy.h"
#include "core/Saturating.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"
#include "pools/InGamePoolManager.h"
#include "pools/MunitionPoolPlayer.h"
#include "pools/PickupPool.h"
#include "weapons/Munition.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Enemy);

void Drop::Reflect(Engine::Fields& f) {
    f.Field("PickupTemplate", PickupTemplate);
    f.Field("DropChance", DropChance);
}

void Enemy::Reflect(Engine::Fields& f) {
    AgentCollidable::Reflect(f);
    f.Field("dropRadius", dropRadius);
    f.Field("drops", drops);
    f.Field("score", score);
    f.Field("coins", coins);
    f.Field("disableAfterTime", disableAfterTime);
    f.Field("isEliminatedWhenDisabled", isEliminatedWhenDisabled);
}

void Enemy::OnEnable() {
    AgentCollidable::OnEnable();
    // Trigger 1 belongs to this timed protection; trigger 2 is left alone here, so ending the
    // spawn invincibility does not open a part that is still shielded.
    StartRoutine(ActivateSpawnInvincibility(invincibilityTimeAfterSpawn));
    // Copies switched on while the pools fill are not in play.
    if (Level::IsFinishedLoading()) {
        InGamePoolManager::AddToPool(this);
        RaiseOnAddToInGamePool();
        Activate();
    }
    // Zero or less means no time limit, and the enemy stays until something else removes it.
    if (disableAfterTime > 0) StartRoutine(LeavePlayAfterTime());
}

void Enemy::OnDisable() {
    AgentCollidable::OnDisable();
    // The same test as in OnEnable, so copies switched off while the pools fill do not touch the
    // registry or raise the event.
    if (Level::IsFinishedLoading()) {
        InGamePoolManager::RemoveFromPool(this);
        RaiseOnRemoveFromInGamePool();
    }
}

void Enemy::OnTriggerExit2D(Engine::Collider2D& other) {
    // The call is virtual: a boss part that leaves the field reports to its boss instead of going
    // to the pool.
    if (other.gameObject().Layer() == ProjectLayers::DespawningField) Despawn();
}

float Enemy::VitalsMultiplier() const {
    return CurrentMultiplier::EnemiesVitalsMultiplier();
}
int Enemy::OpposingFactionMunitionLayer() const {
    return ProjectLayers::PlayerMunition;
}
int Enemy::OpposingFactionLayer() const {
    return ProjectLayers::Player;
}
float Enemy::CollisionDamage() const {
    return collisionDamage * CurrentMultiplier::EnemiesCollisionDamageMultiplier();
}

// Rounding up happens after scaling, so a score of 5 at a factor of 1.5 gives 7.5 and pays 8, and
// a small positive reward is not scaled down to nothing by a small positive factor.
int Enemy::Score() const {
    return SaturatingInt(std::ceil(CurrentMultiplier::ScoreMultiplier() * static_cast<float>(score)));
}
int Enemy::Coins() const {
    return SaturatingInt(std::ceil(CurrentMultiplier::CoinsMultiplier() * static_cast<float>(coins)));
}

Engine::Routine Enemy::ActivateSpawnInvincibility(float time) {
    SetIsInvincibleTrigger1(true);
    co_await Engine::WaitForSeconds(time);
    SetIsInvincibleTrigger1(false);
}

// The flag decides whether running out of time pays: set, it goes through Eliminate with rewards
// and drops; clear, through Despawn with neither.
Engine::Routine Enemy::LeavePlayAfterTime() {
    co_await Engine::WaitForSeconds(disableAfterTime);
    if (isEliminatedWhenDisabled)
        Eliminate();
    else
        Despawn();
}

void Enemy::HitByOpposingFactionMunition(Engine::Collider2D& collider) {
    TakeMunitionHit(
        collider.gameObject(), MunitionPoolPlayer::Instance(),
        "Enemy: An enemy is trying to despawn munition but is unable to because it can't find the "
        "munitionPoolPlayer. Munition was simply deactivated without being able to access it's damage "
        "value.",
        "Enemy: Can't find the player munition data that just hit an enemy. Did you assign a "
        "munition layer to a non munition object?Or perhaps your munition was not pooled "
        "correctly.");
}

void Enemy::Eliminate() {
    // A copy already back in its pool has been rewarded once; a late hit must not pay again.
    if (!gameObject().activeInHierarchy()) return;
    // Rewards and drops come before Despawn because the drops need the enemy's position while it
    // is still in play, and because Despawn makes it inactive, which is what the check above
    // relies on.
    AddEliminationRewards();
    ScatterDrops();
    OnElimination.Raise(nullptr);
    Despawn();
}

void Enemy::AddEliminationRewards() {
    Level* level = Level::Instance();
    if (!level) return;
    level->AddScore(Score());
    level->AddCoins(Coins());
}

void Enemy::ScatterDrops() {
    for (const Drop& drop : drops) {
        // With chances of 50 and 20, rolls of 30 and 60 give the first drop and end the list at
        // the second. Drops later in the list are therefore rarer than their own chance suggests.
        const int roll = Engine::Random::Range(0, 100);
        // A chain: a drop that misses ends the list.
        if (drop.DropChance < static_cast<float>(roll)) return;
        if (!drop.PickupTemplate) {
            Engine::Log::Write("Enemy: The enemy named: " + gameObject().Name() +
                               " has a drop with no pickup template; that drop was skipped.");
            // A missing template, like a failed spawn below, skips this entry only; the chain goes
            // on because the roll itself succeeded.
            continue;
        }
        PickupPool* pool = PickupPool::Instance();
        Engine::GameObject* pickup = pool ? pool->Spawn(drop.PickupTemplate.Name()) : nullptr;
        if (!pickup) {
            Engine::Log::Write("Enemy: The enemy named: " + gameObject().Name() + " could not drop " +
                               drop.PickupTemplate.Name() +
                               ": the pickup pool is missing or does not hold that pickup.");
            continue;
        }
        // The offset is scaled by the drop radius, so a radius of 0 puts the pickup exactly on the
        // enemy. The enemy's depth is kept.
        const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * dropRadius;
        Engine::Vector3 position = gameObject().transform.position();
        position.x += offset.x;
        position.y += offset.y;
        pickup->transform.SetPosition(position);
        // Raised after the pickup is in place, and not for entries that were skipped.
        OnDrop.Raise(nullptr);
    }
}

void Enemy::Despawn() {
    Engine::GameObject& self = gameObject();
    // Leaving play can be asked for more than once, for example by the timer and the field; an
    // inactive enemy ignores the later request.
    if (!self.activeInHierarchy()) return;
    // Done before the pool or the fallback switches the object off, so both ways out treat
    // particle weapons alike.
    if (isUsingParticleWeapons) ReplaceParticleWeapons();
    if (EnemyPool* pool = EnemyPool::Instance()) {
        pool->Despawn(self);
        return;
    }
    Engine::Log::Write(
        "Enemy: Was unable to find the enemy in the EnemyPool to despawn it, it was simply deactivated "
        "instead. "
        "It's possible that you don't have an enemy pool in your scene, or you used an enemy in the scene "
        "without spawning it from a wave in a spawner or somehow the enemy wasn't pooled correctly.");
    self.SetActive(false);
}

void Enemy::SubscribeToAddToInGamePool(const CoreDelegate& method) {
    OnAddToInGamePool.Subscribe(method);
}
void Enemy::UnsubscribeFromAddToInGamePool(const CoreDelegate& method) {
    OnAddToInGamePool.Unsubscribe(method);
}
void Enemy::SubscribeToRemoveFromInGamePool(const CoreDelegate& method) {
    OnRemoveFromInGamePool.Subscribe(method);
}
void Enemy::UnsubscribeFromRemoveFromInGamePool(const CoreDelegate& method) {
    OnRemoveFromInGamePool.Unsubscribe(method);
}

} // namespace Orvane
