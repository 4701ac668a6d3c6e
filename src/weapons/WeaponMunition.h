// A weapon that fires pooled munitions (bullets, missiles). Agents list theirs; firing comes with the
// weapons.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class WeaponMunition : public Engine::Component {
    ENGINE_COMPONENT(WeaponMunition)
};

} // namespace Orvane
