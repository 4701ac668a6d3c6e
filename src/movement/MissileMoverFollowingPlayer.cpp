/*
 * Gives the inherited missile steering the enemies' speed factor and facing angle; the target is
 * the player because MoverTracking's default tracker is kept.
 */
#include "movement/MissileMoverFollowingPlayer.h"

#include "level/CurrentMultiplier.h"
#include "movement/FacingAngles.h"
#include "movement/Math2D.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MissileMoverFollowingPlayer);

float MissileMoverFollowingPlayer::CurrentSpeed() const {
    return currentSpeed * CurrentMultiplier::EnemiesMunitionSpeedMultiplier();
}

float MissileMoverFollowingPlayer::FacingAngle() const {
    return FacingAngles::NonPlayer();
}

// RotationManager subtracts FacingAngle again, so that term cancels out.
float MissileMoverFollowingPlayer::EditRotation(float) {
    return Math2D::VectorToDegree(CurrentDirection) + FacingAngle() - 90;
}

} // namespace Orvane
