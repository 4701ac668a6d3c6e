/*
 * Builds each higher curve degree from the one below, down to plain interpolation between two
 * points.
 */
#include "movement/BezierTools.h"

#include <algorithm>

namespace Orvane {

Engine::Vector2 BezierTools::Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Engine::Vector2 BezierTools::EvaluateQuadratic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c,
                                               float t) {
    // For (0,0), (1,2), (2,0) at t 0.5, the inner results (0.5,1) and (1.5,1) meet at (1,1).
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

Engine::Vector2 BezierTools::EvaluateCubic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c,
                                           Engine::Vector2 d, float t) {
    return Lerp(EvaluateQuadratic(a, b, c, t), EvaluateQuadratic(b, c, d, t), t);
}

} // namespace Orvane
