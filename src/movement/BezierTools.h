// Evaluation of quadratic and cubic Bezier curves by repeated linear interpolation (de Casteljau), the
// parameter clamped to [0, 1] at every step.
#pragma once
#include "platform/base/Math.h"

namespace Orvane {

class BezierTools {
public:
    BezierTools() = delete;
    static Engine::Vector2 EvaluateQuadratic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c,
                                             float t);
    static Engine::Vector2 EvaluateCubic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c,
                                         Engine::Vector2 d, float t);
    // a + (b - a) * t with t clamped to [0, 1].
    static Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t);
};

} // namespace Orvane
