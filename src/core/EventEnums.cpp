/*
 * Supplies the text names of the enumerations as spans over constant arrays. The argument of
 * EnumNames is never read: its type alone picks the overload. A name's index equals the numeric
 * value of its enumerator, so each array must keep the order of its enumeration. The arrays have
 * static storage, so a returned span stays valid after the call.
 */
#include "core/EventEnums.h"

namespace Orvane {
namespace {
// The order counts twice here: an index is an AgentEvent value, and the leading entries also serve
// as the PlayerEvent names. A new name placed among them shifts both.
constexpr const char* agentEventNames[] = {"Activation",
                                           "Elimination",
                                           "TakeHit",
                                           "HealthDamage",
                                           "ShieldDamage",
                                           "TakeCollision",
                                           "DealCollision",
                                           "InvincibilityStart",
                                           "InvincibilityEnd",
                                           "PickUp",
                                           "Heal",
                                           "HealHealth",
                                           "HealShield",
                                           "HealthUpgrade",
                                           "ShieldUpgrade",
                                           "InvincibilityPickup",
                                           "LivesPickup",
                                           "WeaponsUpgrade",
                                           "WeaponsDowngrade",
                                           "VisualUpgrade",
                                           "VisualDowngrade",
                                           "SpeedChange",
                                           "PointPickup",
                                           "CoinPickup",
                                           "Drop",
                                           "DetonationStart",
                                           "TranslationError"};
// Enemies need their own array because the numbering parts after InvincibilityEnd: Drop is 9 here
// but 24 among the agent events.
constexpr const char* enemyEventNames[] = {"Activation",    "Elimination",        "TakeHit",
                                           "HealthDamage",  "ShieldDamage",       "TakeCollision",
                                           "DealCollision", "InvincibilityStart", "InvincibilityEnd",
                                           "Drop",          "DetonationStart"};
constexpr const char* levelUIEventNames[] = {
    "PauseButtonPressed",     "ResumeButtonPressed",  "MainMenuButtonPressed", "RetryButtonPressed",
    "NextLevelButtonPressed", "GameOverCanvasAppear", "LevelCompleteAppear"};
constexpr const char* mainUIEventNames[] = {"ButtonPressed", "ToggleChange"};
constexpr const char* moverStateNames[] = {"Moving", "NotMoving"};
// The spelling follows the enumerators, including the sixth entry. Changing a string changes what
// content files have to write.
constexpr const char* pickupTypeNames[] = {"Heal",          "Health",       "Shield", "HealthUpgrade",
                                           "ShieldUpgrade", "Invincibilty", "Lives",  "WeaponUpgrade",
                                           "VisualUpgrade", "SpeedChange",  "Point",  "Coin"};
} // namespace

std::span<const char* const> EnumNames(LevelUIEvent) {
    return levelUIEventNames;
}
std::span<const char* const> EnumNames(MainUIEvent) {
    return mainUIEventNames;
}
std::span<const char* const> EnumNames(MoverState) {
    return moverStateNames;
}
std::span<const char* const> EnumNames(PickupType) {
    return pickupTypeNames;
}
std::span<const char* const> EnumNames(AgentEvent) {
    return agentEventNames;
}
std::span<const char* const> EnumNames(PlayerEvent) {
    // Player events share the values 0 to 23 with the agent events, so the first 24 names fit
    // both. The cut drops Drop, DetonationStart and TranslationError; the count must follow any
    // change to PlayerEvent.
    return std::span<const char* const>(agentEventNames, 24);
}
std::span<const char* const> EnumNames(EnemyEvent) {
    return enemyEventNames;
}

} // namespace Orvane
