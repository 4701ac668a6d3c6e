/*
 * Points the inherited missile steering at enemies by choosing another kind of tracker, and takes
 * the player's speed factor and facing angle.
 */
#include "movement/MissileMoverFollowingRandomEnemy.h"

#include "level/CurrentMultiplier.h"
#include "movement/FacingAngles.h"
#include "movement/Math2D.h"
#include "movement/TrackerRandomEnemy.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MissileMoverFollowingRandomEnemy);

float MissileMoverFollowingRandomEnemy::CurrentSpeed() const {
    return currentSpeed * CurrentMultiplier::PlayerMunitionSpeedMultiplier();
}

float MissileMoverFollowingRandomEnemy::FacingAngle() const {
    return FacingAngles::Player();
}

// The facing angle added here cancels when RotationManager subtracts it, so a heading of 90
// degrees leaves the missile unturned.
float MissileMoverFollowingRandomEnemy::EditRotation(float) {
    return Math2D::VectorToDegree(CurrentDirection) + FacingAngle() - 90;
}

// Replaces the base lookup, which would add a player tracker.
void MissileMoverFollowingRandomEnemy::CacheTracker() {
    TrackerRandomEnemy* found = gameObject().GetComponent<TrackerRandomEnemy>();
    tracker = found ? found : gameObject().AddComponent<TrackerRandomEnemy>();
}

} // namespace Orvane
