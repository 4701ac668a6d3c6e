// The difficulty multipliers that apply now, read by every consumer each time it computes a value.
// Class-wide: the table outlives the level that set it, and starts at 1.0 everywhere.
#pragma once
#include "level/MultiplierData.h"

namespace Orvane {

class CurrentMultiplier {
public:
    CurrentMultiplier() = delete;

    // Copies the record's factors into the table; with no record it logs and keeps the table.
    static void SetData(const MultiplierData* data);
    static const MultiplierValues& Values() { return table; }

    static float EnemiesVitalsMultiplier() { return table.EnemiesVitalsMultiplier; }
    static float EnemiesSpeedMultiplier() { return table.EnemiesSpeedMultiplier; }
    static float EnemiesCollisionDamageMultiplier() { return table.EnemiesCollisionDamageMultiplier; }
    static float ScoreMultiplier() { return table.ScoreMultiplier; }
    static float CoinsMultiplier() { return table.CoinsMultiplier; }
    static float EnemiesWeaponsRateMultiplier() { return table.EnemiesWeaponsRateMultiplier; }
    static float EnemiesMunitionDamageMultiplier() { return table.EnemiesMunitionDamageMultiplier; }
    static float EnemiesMunitionSpeedMultiplier() { return table.EnemiesMunitionSpeedMultiplier; }
    static float PlayerVitalsMultiplier() { return table.PlayerVitalsMultiplier; }
    static float PlayerSpeedMultiplier() { return table.PlayerSpeedMultiplier; }
    static float PlayerCollisionDamageMultiplier() { return table.PlayerCollisionDamageMultiplier; }
    static float PlayerWeaponsRateMultiplier() { return table.PlayerWeaponsRateMultiplier; }
    static float PlayerMunitionDamageMultiplier() { return table.PlayerMunitionDamageMultiplier; }
    static float PlayerMunitionSpeedMultiplier() { return table.PlayerMunitionSpeedMultiplier; }

private:
    static inline MultiplierValues table{};
};

} // namespace Orvane
