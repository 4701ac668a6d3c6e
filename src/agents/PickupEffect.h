// One effect of a pickup: what it does to the ship and how much (healing points, seconds of immunity, weapon
// stages, lives, points...). Negative amounts take away where the type allows it.
#pragma once
#include "core/EventEnums.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class PickupEffect {
public:
    PickupEffect() = default;
    PickupEffect(PickupType type, int amount_) : pickupType(type), amount(amount_) {}

    void Reflect(Engine::Fields& f);

    PickupType Type() const { return pickupType; }
    int Amount() const { return amount; }

private:
    PickupType pickupType = PickupType::Heal;
    int amount = 0;
};

} // namespace Orvane
