// Angle conventions of the game: degrees, counter-clockwise from +x, in [0, 360).
#pragma once
#include "platform/base/Math.h"

namespace Orvane {

class Math2D {
public:
    Math2D() = delete;
    // The zero vector gives 90, so something with no direction faces up.
    static float VectorToDegree(Engine::Vector2 v);
    static float VectorToDegree(Engine::Vector3 v) { return VectorToDegree(Engine::Vector2{v.x, v.y}); }
    static Engine::Vector2 DegreeToVector2(float angle);
    static Engine::Vector3 DegreeToVector3(float angle);
    static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v) { return {v.x, v.y, 0}; }
    static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v, float z) { return {v.x, v.y, z}; }
};

} // namespace Orvane
