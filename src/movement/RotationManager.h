// Composes the turns asked by at most one rotator per axis, from the rotation the object started with, so
// rotators never accumulate drift. The game is flat: X and Y rotators are consulted in the level's order and
// their turns show as a tilt (a squash across the turned axis), the turn about Z as the object's rotation.
#pragma once
#include "movement/Directions.h"
#include "platform/scene/Component.h"

namespace Orvane {

class IRotatable;

class RotationManager : public Engine::Component {
    ENGINE_COMPONENT(RotationManager)
public:
    void Awake() override;
    void Update() override;

    // A later rotator on an axis replaces the earlier one.
    void Subscribe(IRotatable* rotator, Axis axis);

    float FacingAngle = 0;
    float ChangeInXRotation = 0;
    float ChangeInYRotation = 0;
    float ChangeInZRotation = 0;

private:
    float startRotation = 0;
    IRotatable* rotatorOnX = nullptr;
    IRotatable* rotatorOnY = nullptr;
    IRotatable* rotatorOnZ = nullptr;
};

} // namespace Orvane
