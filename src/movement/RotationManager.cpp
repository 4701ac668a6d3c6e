#include "movement/RotationManager.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "movement/IRotatable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(RotationManager);

void RotationManager::Awake() {
    startRotation = transform().rotation();
}

void RotationManager::Subscribe(IRotatable* rotator, Axis axis) {
    switch (axis) {
    case Axis::Z:
        rotatorOnZ = rotator;
        // Starting at FacingAngle means no turn, since Update subtracts it; FacingAngle must
        // therefore be set before subscribing.
        ChangeInZRotation = FacingAngle;
        break;
    case Axis::Y:
        rotatorOnY = rotator;
        break;
    case Axis::X:
        rotatorOnX = rotator;
        break;
    }
}

void RotationManager::Update() {
    transform().SetRotation(startRotation);
    // Rotators keep their own state, so they are asked in the level's order even where a flat transform
    // cannot show their turn.
    if (Level::IsVertical()) {
        if (rotatorOnX) ChangeInXRotation = rotatorOnX->EditRotation(ChangeInXRotation);
        if (rotatorOnY) ChangeInYRotation = rotatorOnY->EditRotation(ChangeInYRotation);
    } else if (Level::IsHorizontal()) {
        if (rotatorOnY) ChangeInYRotation = rotatorOnY->EditRotation(ChangeInYRotation);
        if (rotatorOnX) ChangeInXRotation = rotatorOnX->EditRotation(ChangeInXRotation);
    }
    if (rotatorOnX || rotatorOnY) {
        // The turns about the world's x and y axes happen before the turn about z, in the start rotation's
        // frame; the flat transform shows them as a tilt of its own axes.
        transform().localTilt = Engine::Vector2{ChangeInXRotation, ChangeInYRotation}.Rotated(-startRotation);
    }
    if (rotatorOnZ) {
        ChangeInZRotation = rotatorOnZ->EditRotation(ChangeInZRotation);
        transform().SetRotation(transform().rotation() + ChangeInZRotation - FacingAngle);
    }
}

} // namespace Orvane
