// Steers a missile. For now it keeps the heading it was fired with (the emit direction turned by the firing
// rotation); homing on a target builds on this.
#pragma once
#include "movement/MoverRotatableOnZ.h"

namespace Orvane {

class MissileMover : public MoverRotatableOnZ {
    ENGINE_COMPONENT(MissileMover)
public:
    void OnEnable() override;

    // Player missiles are drawn facing forward, enemy missiles backward.
    float FacingAngle() const override;

    Engine::Vector2 EmitDirection{0, 1};
    // Degrees about z.
    float FiringRotation = 0;

protected:
    void FindCurrentDirection() override;
};

} // namespace Orvane
