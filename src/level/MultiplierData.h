// Difficulty multipliers: fourteen factors on enemy and player strength, speed, firing rate and rewards.
//
// `MultiplierValues` is the plain set of factors (the live table holds one); `MultiplierData` is the
// designer-made record of one difficulty level or of one infinite-level increment. One field table drives
// loading, arithmetic and copying, so a new factor is added in one place.
#pragma once
#include "platform/content/Assets.h"

#include <span>

namespace Orvane {

struct MultiplierValues {
    float EnemiesVitalsMultiplier = 1.0f;
    float EnemiesSpeedMultiplier = 1.0f;
    float EnemiesCollisionDamageMultiplier = 1.0f;
    float ScoreMultiplier = 1.0f;
    float CoinsMultiplier = 1.0f;
    float EnemiesWeaponsRateMultiplier = 1.0f;
    float EnemiesMunitionDamageMultiplier = 1.0f;
    float EnemiesMunitionSpeedMultiplier = 1.0f;
    float PlayerVitalsMultiplier = 1.0f;
    float PlayerSpeedMultiplier = 1.0f;
    float PlayerCollisionDamageMultiplier = 1.0f;
    float PlayerWeaponsRateMultiplier = 1.0f;
    float PlayerMunitionDamageMultiplier = 1.0f;
    float PlayerMunitionSpeedMultiplier = 1.0f;
};

struct MultiplierField {
    const char* name;
    float MultiplierValues::*member;
};
// Every factor in declared order, with the name content files use.
std::span<const MultiplierField> MultiplierFields();

class MultiplierData : public Engine::DataAsset, public MultiplierValues {
public:
    // A factor read from a file lies in [0, MaxFactor], so products with counts and scores stay finite.
    static constexpr float MaxFactor = 1000.0f;
    const char* TypeName() const override { return "MultiplierData"; }
    void Reflect(Engine::Fields& f) override;
};

// Each produces a new record; the operands stay as they are.
MultiplierData operator*(const MultiplierData& data, int n);
MultiplierData operator*(int n, const MultiplierData& data);
MultiplierData operator+(const MultiplierData& a, const MultiplierData& b);

} // namespace Orvane
