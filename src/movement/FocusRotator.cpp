/*
 * Eases a heading toward the direction the tracker reports and serves it as an angle about Z.
 * Awake settles the tracker, the rest direction and the RotationManager subscription; after that
 * LateUpdate advances the heading and EditRotation only converts it to degrees.
 */
#include "movement/FocusRotator.h"

#include "core/ProjectConstants.h"
#include "movement/Directions.h"
#include "movement/FacingDirections.h"
#include "movement/Math2D.h"
#include "movement/RotationManager.h"
#include "movement/TrackerPlayer.h"
#include "movement/TrackerRandomEnemy.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FocusRotator);

void FocusRotator::Reflect(Engine::Fields& f) {
    f.Field("turnSpeed", turnSpeed);
}

void FocusRotator::Awake() {
    Tracker* own = gameObject().GetComponent<Tracker>();
    if (!own) own = gameObject().AddComponent<TrackerPlayer>();
    tracker = own;
    // Something that hunts enemies faces forward like the player; everything else faces the player.
    startDirection =
        dynamic_cast<TrackerRandomEnemy*>(own) ? FacingDirections::Player() : FacingDirections::NonPlayer();
    facingAngle = Math2D::VectorToDegree(startDirection);
    RotationManager* manager = gameObject().GetComponent<RotationManager>();
    if (!manager) manager = gameObject().AddComponent<RotationManager>();
    manager->FacingAngle = facingAngle;
    manager->Subscribe(this, Axis::Z);
}

void FocusRotator::LateUpdate() {
    Tracker* t = tracker.Get();
    if (!t) return;
    // Capped at 1 so a long frame lands on the goal instead of swinging past it.
    const float step =
        std::clamp(turnSpeed * ProjectConstants::TurnSpeedFactor * Engine::Time::deltaTime(), 0.0f, 1.0f);
    Engine::Vector2 goal = t->IsTargetFound() ? t->DirectionToTarget() : startDirection;
    // A target on top of the turret (or not measured yet) gives no direction: keep the start one.
    if (Directions::IsZero(goal)) goal = startDirection;
    // Renormalizing keeps the heading at unit length: from (1, 0) toward (0, 1) with step 0.25,
    // the blend (0.75, 0.25) becomes about (0.95, 0.32), a turn of some 18 degrees.
    currentDirection = (currentDirection + (goal - currentDirection) * step).Normalized();
    CurrentDirection = currentDirection;
}

float FocusRotator::EditRotation(float) {
    return Math2D::VectorToDegree(CurrentDirection);
}

} // namespace Orvane
