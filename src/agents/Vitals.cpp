/*
 * Clamps an agent's health and shield as they are written, and builds the bar change record from
 * the current and full values.
 */
#include "agents/Vitals.h"

#include "core/EventArgs.h"

#include <algorithm>

namespace Orvane {

namespace {
float Within(float value, float full) {
    return value < 0 ? 0.0f : (value > full ? full : value);
}
} // namespace

void Vitals::SetHealth(float value) {
    health = Within(value, fullHealth);
}
// Current health is not clamped again here: if full drops from 100 to 60, a health of 90 stays 90
// until the next SetHealth.
void Vitals::SetFullHealth(float value) {
    fullHealth = std::min(value, maxHealth);
}
void Vitals::SetShield(float value) {
    shield = Within(value, fullShield);
}
void Vitals::SetFullShield(float value) {
    fullShield = std::min(value, maxShield);
}

VitalsBarChangeArgs::VitalsBarChangeArgs(const Vitals& vitals)
    : VitalsBarChangeArgs(vitals.Health(), vitals.FullHealth(), vitals.Shield(), vitals.FullShield()) {}

} // namespace Orvane
