// Banks a ship while it moves across the scrolling axis (sideways in a vertical level, up or down in a
// horizontal one) at `rollSpeed` degrees per second up to `limitAngle`, and levels it out again when it
// stops. The bank is a turn about the ship's forward axis, shown as a squash of its width.
#pragma once
#include "movement/Directions.h"
#include "movement/IRotatable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

class Mover;

class RollByLevelDirection : public Engine::Component, public IRotatable {
    ENGINE_COMPONENT(RollByLevelDirection)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // Given last frame's bank, this frame's.
    float EditRotation(float angle) override;

    float RollSpeed() const { return rollSpeed; }
    float LimitAngle() const { return limitAngle; }
    Axis RollAxis() const { return rollAxis; }

private:
    float rollSpeed = 90;
    float limitAngle = 30;
    Engine::Ref<Mover> mover;
    Axis rollAxis = Axis::Y;
};

} // namespace Orvane
