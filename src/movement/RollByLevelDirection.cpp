/*
 * Turns the sign of the mover's direction across the level into a bank angle. Awake finds the
 * mover, settles the axis and limit, and subscribes to the object's RotationManager, adding one if
 * there is none. From then on the manager's Update hands its stored angle to EditRotation and
 * keeps the answer, so the bank itself is not held here.
 */
#include "movement/RollByLevelDirection.h"

#include "level/Level.h"
#include "movement/FacingAngles.h"
#include "movement/MissileMoverFollowingRandomEnemy.h"
#include "movement/PlayerMover.h"
#include "movement/RotationManager.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(RollByLevelDirection);

void RollByLevelDirection::Reflect(Engine::Fields& f) {
    f.Field("rollSpeed", rollSpeed);
    f.Field("limitAngle", limitAngle);
    f.Field("rollAxis", rollAxis);
}

void RollByLevelDirection::Awake() {
    Mover* own = gameObject().GetComponent<Mover>();
    if (!own) {
        Engine::Log::Write(
            "RollByDirection: you have added a roll by level direction component to an object which "
            "doesn't have a mover.");
        return;
    }
    mover = own;
    // A limit of 0 means no limit: infinity lets the clamp pass every angle, where a plain 0 would
    // hold the bank at level.
    if (limitAngle == 0) limitAngle = std::numeric_limits<float>::infinity();
    // The level's orientation overrides the loaded axis, which survives only when the level is
    // neither vertical nor horizontal.
    if (Level::IsVertical())
        rollAxis = Axis::Y;
    else if (Level::IsHorizontal())
        rollAxis = Axis::X;
    RotationManager* manager = gameObject().GetComponent<RotationManager>();
    if (!manager) manager = gameObject().AddComponent<RotationManager>();
    const bool facesLikePlayer =
        dynamic_cast<PlayerMover*>(own) || dynamic_cast<MissileMoverFollowingRandomEnemy*>(own);
    // Set before subscribing, because a subscription on Z copies FacingAngle as its starting turn.
    manager->FacingAngle = facesLikePlayer ? FacingAngles::Player() : FacingAngles::NonPlayer();
    manager->Subscribe(this, rollAxis);
}

float RollByLevelDirection::EditRotation(float angle) {
    const Mover* m = mover.Get();
    if (!m) return angle;
    float d = 0;
    if (Level::IsVertical())
        d = m->CurrentDirection.x;
    else if (Level::IsHorizontal())
        d = m->CurrentDirection.y;
    // At 90 degrees per second and a frame of 1/60 s the step is 1.5 degrees, so a limit of 30 is
    // reached in 20 frames.
    const float step = rollSpeed * Engine::Time::deltaTime();
    if (d > 0) {
        angle += step;
    } else if (d < 0) {
        angle -= step;
    } else {
        // Back toward level, leaving a bank within one step of zero alone rather than swinging across it.
        const float back = std::fabs(rollSpeed) * Engine::Time::deltaTime();
        if (angle > 0.1f) angle -= back;
        // Not an else: with a step of 1.5, an angle of 1 drops to -0.5 above and is brought back
        // to 1 here.
        if (angle < -0.1f) angle += back;
    }
    return std::clamp(angle, -limitAngle, limitAngle);
}

} // namespace Orvane
