/*
 * Converts the facing vectors to degrees: 90 and 270 in a vertical level, 0 and 180 in a
 * horizontal one.
 */
#include "movement/FacingAngles.h"

#include "movement/FacingDirections.h"
#include "movement/Math2D.h"

namespace Orvane {

float FacingAngles::Player() {
    return Math2D::VectorToDegree(FacingDirections::Player());
}

float FacingAngles::NonPlayer() {
    return Math2D::VectorToDegree(FacingDirections::NonPlayer());
}

} // namespace Orvane
