/*
 * Applies one operation to every difficulty factor by walking a table of names and member
 * pointers. Reflect passes each factor on under its table name, and the operators build a new
 * record factor by factor. Combined, they give an infinite level's multipliers: a base record plus
 * an increment times the level index.
 */
#include "level/MultiplierData.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_DATA(MultiplierData);

namespace {
// A factor left out of this table would not be loaded and would stay at 1 in every result.
constexpr MultiplierField fields[] = {
    {"EnemiesVitalsMultiplier", &MultiplierValues::EnemiesVitalsMultiplier},
    {"EnemiesSpeedMultiplier", &MultiplierValues::EnemiesSpeedMultiplier},
    {"EnemiesCollisionDamageMultiplier", &MultiplierValues::EnemiesCollisionDamageMultiplier},
    {"ScoreMultiplier", &MultiplierValues::ScoreMultiplier},
    {"CoinsMultiplier", &MultiplierValues::CoinsMultiplier},
    {"EnemiesWeaponsRateMultiplier", &MultiplierValues::EnemiesWeaponsRateMultiplier},
    {"EnemiesMunitionDamageMultiplier", &MultiplierValues::EnemiesMunitionDamageMultiplier},
    {"EnemiesMunitionSpeedMultiplier", &MultiplierValues::EnemiesMunitionSpeedMultiplier},
    {"PlayerVitalsMultiplier", &MultiplierValues::PlayerVitalsMultiplier},
    {"PlayerSpeedMultiplier", &MultiplierValues::PlayerSpeedMultiplier},
    {"PlayerCollisionDamageMultiplier", &MultiplierValues::PlayerCollisionDamageMultiplier},
    {"PlayerWeaponsRateMultiplier", &MultiplierValues::PlayerWeaponsRateMultiplier},
    {"PlayerMunitionDamageMultiplier", &MultiplierValues::PlayerMunitionDamageMultiplier},
    {"PlayerMunitionSpeedMultiplier", &MultiplierValues::PlayerMunitionSpeedMultiplier},
};
} // namespace

std::span<const MultiplierField> MultiplierFields() {
    return fields;
}

void MultiplierData::Reflect(Engine::Fields& f) {
    for (const MultiplierField& field : fields)
        f.Field(field.name, this->*field.member, 0.0f, MaxFactor);
}

// The result is not held to MaxFactor. An increment of 0.1 times 3 gives 0.3, which added to a
// base of 1.0 makes 1.3; with n at 0 each factor is 0, so the sum equals the base.
MultiplierData operator*(const MultiplierData& data, int n) {
    MultiplierData result;
    for (const MultiplierField& field : fields)
        result.*field.member = data.*field.member * static_cast<float>(n);
    return result;
}

MultiplierData operator*(int n, const MultiplierData& data) {
    return data * n;
}

MultiplierData operator+(const MultiplierData& a, const MultiplierData& b) {
    MultiplierData result;
    for (const MultiplierField& field : fields)
        result.*field.member = a.*field.member + b.*field.member;
    return result;
}

} // namespace Orvane
