// Every opponent's agent: wave ships, ground units on the treadmill and the parts of a boss.
//
// A copy lives many lives out of the enemy pool; each enabling is a fresh one: full vitals under the
// difficulty factors in force, a short spawn invincibility, a place in the in-game registry, and an optional
// timer after which it leaves play by itself. Rewards and drops come only through Eliminate; every other
// way out of play (the despawning field, the timer without elimination, a spawner) is Despawn, which gives
// nothing. Drops are tried as a chain: the first one that misses its roll ends the list.
#pragma once
#include "agents/AgentCollidable.h"
#include "platform/content/Assets.h"
#include "pools/IInGamePool.h"

#include <vector>

namespace Orvane {

// One possible drop: a pickup template, spawned from the pickup pool by its name, and its chance in percent.
struct Drop {
    Engine::PrefabRef PickupTemplate;
    float DropChance = 0;

    void Reflect(Engine::Fields& f);
};

class Enemy : public AgentCollidable, public IInGamePool {
    ENGINE_COMPONENT(Enemy)
public:
    // Raised once per pickup dropped.
    CoreEvent& OnDrop = Offer(AgentEvent::Drop);
    // The shooter's master switch; a boss clears it for parts whose phase may not shoot yet.
    bool CanShoot = true;

    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    // Leaving the despawning field is leaving play.
    void OnTriggerExit2D(Engine::Collider2D& other) override;

    float VitalsMultiplier() const override;
    int OpposingFactionMunitionLayer() const override;
    int OpposingFactionLayer() const override;
    float CollisionDamage() const override;

    // Rewards, drops, the elimination event, then back to the pool.
    void Eliminate() override;

    virtual void SubscribeToAddToInGamePool(const CoreDelegate& method);
    virtual void UnsubscribeFromAddToInGamePool(const CoreDelegate& method);
    virtual void SubscribeToRemoveFromInGamePool(const CoreDelegate& method);
    virtual void UnsubscribeFromRemoveFromInGamePool(const CoreDelegate& method);

    // Invincible (trigger 1) for `time` seconds; at least until a later frame, even for 0.
    virtual Engine::Routine ActivateSpawnInvincibility(float time);
    // Leaves play without rewards: back to the enemy pool, or simply deactivated when there is none.
    virtual void Despawn();
    // Score and coins, scaled by the difficulty factors, to the level (none without a level).
    virtual void AddEliminationRewards();

    const std::vector<Drop>& Drops() const { return drops; }
    // The rewards under the factors in force, rounded up.
    int Score() const;
    int Coins() const;
    float DropRadius() const { return dropRadius; }

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D& collider) override;
    void ScatterDrops();
    Engine::Routine LeavePlayAfterTime();

    float dropRadius = 0;
    std::vector<Drop> drops;
    int score = 0;
    int coins = 0;
    float disableAfterTime = 0;
    bool isEliminatedWhenDisabled = false;
};

} // namespace Orvane
