/*
 * Converts between vectors and degrees, using the signs of x and y to extend atan's half circle to
 * a full one.
 */
#include "movement/Math2D.h"

#include <cmath>

namespace Orvane {

float Math2D::VectorToDegree(Engine::Vector2 v) {
    // Handled first to avoid dividing by zero.
    if (v.x == 0) return v.y < 0 ? 270.0f : 90.0f;
    float a = std::atan(v.y / v.x) * 57.29578f;
    // (1, -1) gives -45, then 315; (-1, 1) also gives -45, but becomes 135 below.
    if (v.x > 0) return v.y >= 0 ? a : a + 360.0f;
    return a + 180.0f;
}

Engine::Vector2 Math2D::DegreeToVector2(float angle) {
    float r = angle * 0.017453292f;
    return {std::cos(r), std::sin(r)};
}

Engine::Vector3 Math2D::DegreeToVector3(float angle) {
    Engine::Vector2 v = DegreeToVector2(angle);
    return {v.x, v.y, 0};
}

} // namespace Orvane
