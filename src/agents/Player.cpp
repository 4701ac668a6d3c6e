/*
 * Holds the ship's vitals, upgrade stages and immunity for one life at a time. ResetSettings
 * rebuilds them from the base values, and pickups then change them through the heal, fill, upgrade
 * and adjust methods. Update activates the ship on its first run after enabling and afterwards
 * keeps invincibility trigger 1 in step with the immunity counter. Eliminate takes a life from the
 * level and switches the ship off, and OnDisable prepares the late activation for the next life.
 */
#include "agents/Player.h"

#include "weapons/WeaponMunitionPlayer.h"
#include "weapons/WeaponParticlePlayer.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "movement/PlayerMover.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"
#include "pools/MunitionPoolEnemy.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Player);

void Player::Reflect(Engine::Fields& f) {
    AgentCollidable::Reflect(f);
    f.Field("maxHealth", maxHealth);
    f.Field("maxShield", maxShield);
    f.Field("weaponsUpgradeStage", weaponsUpgradeStage);
    f.Field("maxWeaponsUpgradeStage", maxWeaponsUpgradeStage);
    f.Field("visualUpgradeStage", visualUpgradeStage);
    f.Field("maxVisualUpgradeStage", maxVisualUpgradeStage);
}

void Player::Awake() {
    AgentCollidable::Awake();
    // Runs after the base class and before play, so the stage clamps below can count on a range
    // whose lower end is not above its upper end.
    Validate();
    playerMoverComp = gameObject().GetComponent<PlayerMover>();
}

PlayerMover* Player::PlayerMoverComp() const {
    return playerMoverComp.Get();
}

void Player::SetPlayerMoverComp(PlayerMover* mover) {
    playerMoverComp = mover;
}

// Contradictory settings are mended by raising the ceiling, not by lowering the start value:
// health 100 with a maxHealth of 80 gives a ceiling of 100. The stages are lifted to 0 first, so
// their ceilings cannot be negative either.
void Player::Validate() {
    AgentCollidable::Validate();
    maxHealth = std::max(maxHealth, health);
    maxShield = std::max(maxShield, shield);
    weaponsUpgradeStage = std::max(weaponsUpgradeStage, 0);
    maxWeaponsUpgradeStage = std::max(maxWeaponsUpgradeStage, weaponsUpgradeStage);
    visualUpgradeStage = std::max(visualUpgradeStage, 0);
    maxVisualUpgradeStage = std::max(maxVisualUpgradeStage, visualUpgradeStage);
}

float Player::VitalsMultiplier() const {
    return CurrentMultiplier::PlayerVitalsMultiplier();
}
int Player::OpposingFactionMunitionLayer() const {
    return ProjectLayers::EnemyMunition;
}
int Player::OpposingFactionLayer() const {
    return ProjectLayers::Enemies;
}
float Player::CollisionDamage() const {
    return collisionDamage * CurrentMultiplier::PlayerCollisionDamageMultiplier();
}

void Player::ResetSettings() {
    // The maxima come from the upgrade ceilings, not the base values, so upgrades have room to grow.
    currentVitals.SetMaxHealth(maxHealth * VitalsMultiplier());
    currentVitals.SetMaxShield(maxShield * VitalsMultiplier());
    // The order runs from ceiling to full value to current value, so a value is not set before the
    // one that bounds it. All of them carry the same vitals factor.
    currentVitals.SetFullHealth(health * VitalsMultiplier());
    currentVitals.SetFullShield(shield * VitalsMultiplier());
    currentVitals.SetHealth(health * VitalsMultiplier());
    currentVitals.SetShield(shield * VitalsMultiplier());
    // Protects the ship at once, before the first Update; from then on the counter set below
    // decides.
    SetIsInvincibleTrigger1(true);
    SetIsInvincibleTrigger2(false);
    invincibilityTimeCounter = invincibilityTimeAfterSpawn;
    SetCanTakeCollisions(canTakeCollisions);
    SetCurrentWeaponsUpgradeStage(weaponsUpgradeStage);
    SetCurrentVisualUpgradeStage(visualUpgradeStage);
    // Speed collected in a previous life is lost with the rest.
    if (PlayerMover* mover = playerMoverComp.Get()) mover->SetCurrentSpeed(mover->Speed());
}

// Stages are held between 0 and the ceiling: stage 3 of 4 raised by 2 ends at 4, and a large
// downgrade ends at 0. The weapons are written on every call, even when the stage is unchanged.
void Player::SetCurrentWeaponsUpgradeStage(int value) {
    currentWeaponsUpgradeStage = std::clamp(value, 0, maxWeaponsUpgradeStage);
    WriteWeaponsStage();
}

void Player::SetCurrentVisualUpgradeStage(int value) {
    currentVisualUpgradeStage = std::clamp(value, 0, maxVisualUpgradeStage);
}

void Player::WriteWeaponsStage() {
    // Every munition weapon of the ship takes the ship's stage; a weapon holds to its last stage when the
    // ship's stage goes past the stages it has. Particle weapons follow the same rule.
    for (const Engine::Ref<WeaponMunition>& slot : MunitionWeapons())
        if (auto* weapon = dynamic_cast<WeaponMunitionPlayer*>(slot.Get()))
            weapon->SetStageIndex(currentWeaponsUpgradeStage);
    // The ship's stage is cut to the weapon's last one here: stage 4 on a weapon with three stages
    // selects index 2.
    for (const Engine::Ref<WeaponParticle>& slot : ParticleWeapons())
        if (auto* weapon = dynamic_cast<WeaponParticlePlayer*>(slot.Get()))
            weapon->SetStageIndex(std::min(currentWeaponsUpgradeStage, int(weapon->Stages().size()) - 1));
}

// Fills health first and gives the shield what is left over. With health 90 of 100, shield 10 of
// 50 and a heal of 25, 10 points fill the health and 15 raise the shield to 25. When health is
// already full the whole amount goes to the shield, and when neither has room nothing changes and
// no event is raised.
void Player::Heal(float healAmount) {
    const float h = currentVitals.Health(), f = currentVitals.FullHealth();
    const float s = currentVitals.Shield(), fullShield = currentVitals.FullShield();
    if (h >= f) {
        if (fullShield > 0 && s < fullShield) {
            currentVitals.SetShield(s + healAmount);
            OnHeal.Raise(nullptr);
        }
        return;
    }
    // What does not fit into health spills into the shield.
    if (fullShield > 0 && healAmount > f - h) currentVitals.SetShield(s + (healAmount - (f - h)));
    currentVitals.SetHealth(h + healAmount);
    OnHeal.Raise(nullptr);
}

void Player::FillHealth(float healthAmount) {
    // At full health the pickup has no effect and its event stays silent, though the general
    // pickup notice still follows.
    if (currentVitals.Health() >= currentVitals.FullHealth()) return;
    currentVitals.SetHealth(currentVitals.Health() + healthAmount);
    OnHealHealth.Raise(nullptr);
}

void Player::FillShield(float shieldAmount) {
    if (currentVitals.Shield() >= currentVitals.FullShield()) return;
    currentVitals.SetShield(currentVitals.Shield() + shieldAmount);
    OnHealShield.Raise(nullptr);
}

void Player::UpgradeHealth(float upgradeAmount) {
    // The test is against the unscaled ceiling while the clamp is to the scaled one: a ship whose vitals
    // factor already lifts it past the ceiling gets no upgrades.
    if (currentVitals.FullHealth() >= maxHealth) return;
    // Only the full value is raised here; the current health is left for a later heal, so the
    // order of a pickup's effects matters.
    currentVitals.SetFullHealth(currentVitals.FullHealth() + upgradeAmount);
    OnHealthUpgrade.Raise(nullptr);
}

void Player::UpgradeShield(float upgradeAmount) {
    if (currentVitals.FullShield() >= maxShield) return;
    currentVitals.SetFullShield(currentVitals.FullShield() + upgradeAmount);
    OnShieldUpgrade.Raise(nullptr);
}

void Player::AddImmunityTime(float time) {
    // Time is added to what remains: 2 seconds left and a pickup of 5 give 7.
    invincibilityTimeCounter += time;
    OnInvinciblityPickup.Raise(nullptr);
}

void Player::UpgradeWeapons(int amount) {
    // The events below follow the sign of the amount, not the change in stage, so an upgrade at
    // the top stage still raises its event. An amount of 0 raises none. UpgradeVisual works the
    // same way.
    SetCurrentWeaponsUpgradeStage(currentWeaponsUpgradeStage + amount);
    if (amount >= 1)
        OnWeaponsUpgrade.Raise(nullptr);
    else if (amount <= -1)
        OnWeaponsDowngrade.Raise(nullptr);
}

void Player::UpgradeVisual(int amount) {
    SetCurrentVisualUpgradeStage(currentVisualUpgradeStage + amount);
    if (amount >= 1)
        OnVisualUpgrade.Raise(nullptr);
    else if (amount <= -1)
        OnVisualDowngrade.Raise(nullptr);
}

void Player::AdjustSpeed(float amount) {
    PlayerMover* mover = playerMoverComp.Get();
    // A change of 0, or a ship with no mover, raises no event.
    if (amount == 0 || !mover) return;
    mover->AdjustSpeed(amount);
    OnSpeedChange.Raise(nullptr);
}

void Player::NotifiyOfPickup(PickupType pickupType) {
    RaiseWith<PickupArgs>(OnPickUp, pickupType);
}

void Player::Update() {
    // One frame after enabling, so that listeners bound during start-up hear the activation.
    if (!isLateEnabled) {
        Activate();
        isLateEnabled = true;
    }
    ApplyImmunity();
}

void Player::ApplyImmunity() {
    // Trigger 1 is rewritten from the counter on every Update, so a value set elsewhere lasts only
    // until the next one. To protect the ship for longer, add to the counter.
    SetIsInvincibleTrigger1(invincibilityTimeCounter > 0);
    // Counting stops once the counter is below zero, so it does not sink further during a long
    // life and swallow the next immunity pickup.
    if (invincibilityTimeCounter >= 0) invincibilityTimeCounter -= Engine::Time::deltaTime();
}

void Player::OnDisable() {
    AgentCollidable::OnDisable();
    // Without this the next life would skip Activate, since Update calls it only while the flag is
    // clear.
    isLateEnabled = false;
}

void Player::HitByOpposingFactionMunition(Engine::Collider2D& collider) {
    TakeMunitionHit(
        collider.gameObject(), MunitionPoolEnemy::Instance(),
        "Player: The player is trying to despawn munition but is unable to because it can't find "
        "the munitionPoolEnemy. Munition was simply deactivated without being able to access it's "
        "damage value.",
        "Player: Can't find the enemy munition data that just hit the player. Did you assign a "
        "munition layer to a non munition object? Or perhaps your munition was not pooled "
        "correctly.");
}

void Player::Eliminate() {
    // A second hit in the same step finds the ship inactive and cannot cost another life.
    if (!gameObject().activeInHierarchy()) return;
    if (isUsingParticleWeapons) ReplaceParticleWeapons();
    if (Level* level = Level::Instance()) level->AdjustPlayerLives(-1);
    // Listeners are called after the life has been taken and before the ship is switched off here.
    OnElimination.Raise(nullptr);
    gameObject().SetActive(false);
}

} // namespace Orvane
