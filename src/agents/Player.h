// The player's ship: the shared damage model with the player's difficulty factors, immunity that counts
// down every frame, and the loss of a life through the level when it is destroyed.
#pragma once
#include "agents/AgentCollidable.h"

namespace Orvane {

class Player : public AgentCollidable {
    ENGINE_COMPONENT(Player)
public:
    CoreEvent OnPickUp;
    CoreEvent OnHeal;
    CoreEvent OnHealHealth;
    CoreEvent OnHealShield;
    CoreEvent OnHealthUpgrade;
    CoreEvent OnShieldUpgrade;
    CoreEvent OnInvinciblityPickup;
    CoreEvent OnLivesPickup;
    CoreEvent OnWeaponsUpgrade;
    CoreEvent OnWeaponsDowngrade;
    CoreEvent OnVisualUpgrade;
    CoreEvent OnVisualDowngrade;
    CoreEvent OnSpeedChange;
    CoreEvent OnPointsPickup;
    CoreEvent OnCoinsPickup;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    float VitalsMultiplier() const override;
    int OpposingFactionMunitionLayer() const override;
    int OpposingFactionLayer() const override;
    float CollisionDamage() const override;

    void Validate() override;
    // Every life starts from the editor values: full vitals, starting stages, immunity after spawning.
    void ResetSettings() override;
    // Loses a life through the level, announces the elimination, then leaves play.
    void Eliminate() override;
    void Subscribe(const CoreDelegate& method, AgentEvent agentEvent) override;

    int CurrentWeaponsUpgradeStage() const { return currentWeaponsUpgradeStage; }
    int CurrentVisualUpgradeStage() const { return currentVisualUpgradeStage; }

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D& collider) override;
    // Keeps trigger 1 set while immunity time remains, and spends it.
    virtual void ApplyImmunity();

private:
    float maxHealth = 0;
    float maxShield = 0;
    int weaponsUpgradeStage = 0;
    int currentWeaponsUpgradeStage = 0;
    int maxWeaponsUpgradeStage = 0;
    int visualUpgradeStage = 0;
    int currentVisualUpgradeStage = 0;
    int maxVisualUpgradeStage = 0;
    float invincibilityTimeCounter = 0;
    bool isLateEnabled = false;
};

} // namespace Orvane
