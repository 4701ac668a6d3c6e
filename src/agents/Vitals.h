// An agent's health and shield. The setters clamp, so that once the maxima, then the full values, then the
// current values are written, 0 <= current <= full <= max holds for health and for shield.
#pragma once

namespace Orvane {

struct Vitals {
public:
    float Health() const { return health; }
    // Stored within 0 .. FullHealth.
    void SetHealth(float value);
    float FullHealth() const { return fullHealth; }
    // Stored no higher than MaxHealth.
    void SetFullHealth(float value);
    float MaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }

    float Shield() const { return shield; }
    void SetShield(float value);
    float FullShield() const { return fullShield; }
    void SetFullShield(float value);
    float MaxShield() const { return maxShield; }
    void SetMaxShield(float value) { maxShield = value; }

private:
    float health = 0;
    float fullHealth = 0;
    float maxHealth = 0;
    float shield = 0;
    float fullShield = 0;
    float maxShield = 0;
};

} // namespace Orvane
