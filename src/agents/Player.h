// The player's ship: the shared damage model with the player's difficulty factors, immunity that counts
// down every frame, the loss of a life through the level when it is destroyed, and what pickups do to it.
//
// Everything a pickup changes belongs to one life: every enabling starts again from the editor values
// (full vitals, the starting weapon and visual stages, spawn immunity, the mover's own speed). Upgrades can
// raise the full values up to the ceilings `maxHealth` and `maxShield`; healing that does not fit into health
// spills into the shield. Each operation raises its event only when it applied, except the stage changes,
// whose event follows the sign of the request so that listeners hear a collected pickup even at a limit.
#pragma once
#include "agents/AgentCollidable.h"
#include "platform/scene/Object.h"

namespace Orvane {

class PlayerMover;

class Player : public AgentCollidable {
    ENGINE_COMPONENT(Player)
public:
    CoreEvent& OnPickUp = Offer(AgentEvent::PickUp);
    CoreEvent& OnHeal = Offer(AgentEvent::Heal);
    CoreEvent& OnHealHealth = Offer(AgentEvent::HealHealth);
    CoreEvent& OnHealShield = Offer(AgentEvent::HealShield);
    CoreEvent& OnHealthUpgrade = Offer(AgentEvent::HealthUpgrade);
    CoreEvent& OnShieldUpgrade = Offer(AgentEvent::ShieldUpgrade);
    CoreEvent& OnInvinciblityPickup = Offer(AgentEvent::InvincibilityPickup);
    CoreEvent& OnLivesPickup = Offer(AgentEvent::LivesPickup);
    CoreEvent& OnWeaponsUpgrade = Offer(AgentEvent::WeaponsUpgrade);
    CoreEvent& OnWeaponsDowngrade = Offer(AgentEvent::WeaponsDowngrade);
    CoreEvent& OnVisualUpgrade = Offer(AgentEvent::VisualUpgrade);
    CoreEvent& OnVisualDowngrade = Offer(AgentEvent::VisualDowngrade);
    CoreEvent& OnSpeedChange = Offer(AgentEvent::SpeedChange);
    CoreEvent& OnPointsPickup = Offer(AgentEvent::PointPickup);
    CoreEvent& OnCoinsPickup = Offer(AgentEvent::CoinPickup);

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

    // Pickup operations; amounts are the pickup's.
    void Heal(float healAmount);
    void FillHealth(float healthAmount);
    void FillShield(float shieldAmount);
    // Raises the full value only while it is below the editor ceiling; current health is not raised.
    void UpgradeHealth(float upgradeAmount);
    void UpgradeShield(float upgradeAmount);
    // The ship turns invincible at its next frame.
    void AddImmunityTime(float time);
    void UpgradeWeapons(int amount);
    void UpgradeVisual(int amount);
    // Changes the speed of the ship's mover, within the mover's own bounds; nothing without a mover.
    void AdjustSpeed(float amount);
    void NotifyOfPlayerLivesPickup() { OnLivesPickup.Raise(nullptr); }
    void NotifiyOfPointsPickup() { OnPointsPickup.Raise(nullptr); }
    void NotifiyOfCoinsPickup() { OnCoinsPickup.Raise(nullptr); }
    void NotifiyOfPickup(PickupType pickupType);

    int CurrentWeaponsUpgradeStage() const { return currentWeaponsUpgradeStage; }
    // Kept within 0 .. maxWeaponsUpgradeStage and written into the weapons.
    void SetCurrentWeaponsUpgradeStage(int value);
    int CurrentVisualUpgradeStage() const { return currentVisualUpgradeStage; }
    void SetCurrentVisualUpgradeStage(int value);
    int MaxWeaponsUpgradeStage() const { return maxWeaponsUpgradeStage; }
    int MaxVisualUpgradeStage() const { return maxVisualUpgradeStage; }
    // The mover on the ship's own object, found on creation; speed pickups act on it.
    PlayerMover* PlayerMoverComp() const;
    void SetPlayerMoverComp(PlayerMover* mover);
    float InvincibilityTimeCounter() const { return invincibilityTimeCounter; }

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D& collider) override;
    // Keeps trigger 1 set while immunity time remains, and spends it.
    virtual void ApplyImmunity();
    // Hands the current weapon stage to every weapon.
    void WriteWeaponsStage();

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
    Engine::Ref<PlayerMover> playerMoverComp;
};

} // namespace Orvane
