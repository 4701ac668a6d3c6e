// Enumerations shared by events, their records and content files.
#pragma once
#include <span>

namespace Orvane {

enum class LevelUIEvent {
    PauseButtonPressed = 0,
    ResumeButtonPressed = 1,
    MainMenuButtonPressed = 2,
    RetryButtonPressed = 3,
    NextLevelButtonPressed = 4,
    GameOverCanvasAppear = 5,
    LevelCompleteAppear = 6
};

enum class MainUIEvent { ButtonPressed = 0, ToggleChange = 1 };

enum class MoverState { Moving = 0, NotMoving = 1 };

enum class PickupType {
    Heal = 0,
    Health = 1,
    Shield = 2,
    HealthUpgrade = 3,
    ShieldUpgrade = 4,
    Invincibilty = 5,
    Lives = 6,
    WeaponUpgrade = 7,
    VisualUpgrade = 8,
    SpeedChange = 9,
    Point = 10,
    Coin = 11
};

// Every event an agent can raise; TranslationError marks a player or enemy event with no counterpart.
enum class AgentEvent {
    Activation = 0,
    Elimination = 1,
    TakeHit = 2,
    HealthDamage = 3,
    ShieldDamage = 4,
    TakeCollision = 5,
    DealCollision = 6,
    InvincibilityStart = 7,
    InvincibilityEnd = 8,
    PickUp = 9,
    Heal = 10,
    HealHealth = 11,
    HealShield = 12,
    HealthUpgrade = 13,
    ShieldUpgrade = 14,
    InvincibilityPickup = 15,
    LivesPickup = 16,
    WeaponsUpgrade = 17,
    WeaponsDowngrade = 18,
    VisualUpgrade = 19,
    VisualDowngrade = 20,
    SpeedChange = 21,
    PointPickup = 22,
    CoinPickup = 23,
    Drop = 24,
    DetonationStart = 25,
    TranslationError = 26
};

// The agent events that make sense for the player's ship.
enum class PlayerEvent {
    Activation = 0,
    Elimination = 1,
    TakeHit = 2,
    HealthDamage = 3,
    ShieldDamage = 4,
    TakeCollision = 5,
    DealCollision = 6,
    InvincibilityStart = 7,
    InvincibilityEnd = 8,
    PickUp = 9,
    Heal = 10,
    HealHealth = 11,
    HealShield = 12,
    HealthUpgrade = 13,
    ShieldUpgrade = 14,
    InvincibilityPickup = 15,
    LivesPickup = 16,
    WeaponsUpgrade = 17,
    WeaponsDowngrade = 18,
    VisualUpgrade = 19,
    VisualDowngrade = 20,
    SpeedChange = 21,
    PointPickup = 22,
    CoinPickup = 23
};

// The agent events that make sense for enemies.
enum class EnemyEvent {
    Activation = 0,
    Elimination = 1,
    TakeHit = 2,
    HealthDamage = 3,
    ShieldDamage = 4,
    TakeCollision = 5,
    DealCollision = 6,
    InvincibilityStart = 7,
    InvincibilityEnd = 8,
    Drop = 9,
    DetonationStart = 10
};

// Names as content files write them.
std::span<const char* const> EnumNames(LevelUIEvent);
std::span<const char* const> EnumNames(MainUIEvent);
std::span<const char* const> EnumNames(MoverState);
std::span<const char* const> EnumNames(PickupType);
std::span<const char* const> EnumNames(AgentEvent);
std::span<const char* const> EnumNames(PlayerEvent);
std::span<const char* const> EnumNames(EnemyEvent);

} // namespace Orvane
