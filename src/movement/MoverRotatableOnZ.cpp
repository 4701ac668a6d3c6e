/*
 * Connects a mover to the object's RotationManager, which calls EditRotation for the heading and
 * applies the turn. With isFollowingDirection off, none of this happens and the rotation is left
 * alone.
 */
#include "movement/MoverRotatableOnZ.h"

#include "movement/FacingAngles.h"
#include "movement/Math2D.h"
#include "movement/RotationManager.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void MoverRotatableOnZ::Reflect(Engine::Fields& f) {
    Mover::Reflect(f);
    f.Field("isFollowingDirection", isFollowingDirection);
}

void MoverRotatableOnZ::Awake() {
    Mover::Awake();
    if (!isFollowingDirection) return;
    startRotation = transform().localRotation;
    SubscribeToRotationManagerOnZ();
}

void MoverRotatableOnZ::OnDisable() {
    // startRotation is recorded only when following, so restoring it otherwise would force the
    // rotation to 0.
    if (isFollowingDirection) transform().localRotation = startRotation;
}

float MoverRotatableOnZ::FacingAngle() const {
    return FacingAngles::NonPlayer();
}

float MoverRotatableOnZ::EditRotation(float) {
    return Math2D::VectorToDegree(CurrentDirection);
}

void MoverRotatableOnZ::SubscribeToRotationManagerOnZ() {
    RotationManager* manager = gameObject().GetComponent<RotationManager>();
    if (!manager) manager = gameObject().AddComponent<RotationManager>();
    // Must be set before Subscribe, which copies it into ChangeInZRotation as the starting angle.
    manager->FacingAngle = FacingAngle();
    manager->Subscribe(this, Axis::Z);
}

} // namespace Orvane
