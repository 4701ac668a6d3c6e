// Steers a missile: it leaves along the weapon's emit direction turned by the firing rotation and then bends
// its heading toward the tracker's target, a little every frame (a lerp scaled by the turn speed), so a slow
// turner swings wide and a fast one snaps on. Without a target it keeps its heading.
#pragma once
#include "movement/MoverTracking.h"

namespace Orvane {

class MissileMover : public MoverTracking {
public:
    void Reflect(Engine::Fields& f) override;

    // Launch: the heading is the emit direction turned by `degrees` about z. Write EmitDirection first.
    void SetFiringRotation(float degrees);
    Engine::Vector2 EmitDirection() const { return emitDirection; }
    void SetEmitDirection(Engine::Vector2 direction) { emitDirection = direction; }
    float EmitAngle() const;
    Engine::Vector2 CurrentVector() const { return currentVector; }

    float TurnSpeed = 0;

protected:
    void FindCurrentDirection() override;

    Engine::Vector2 currentVector{0, 1};
    Engine::Vector2 emitDirection{0, 1};
};

} // namespace Orvane
