// One sample of a curve path: where it is, which way the path runs there and how far along the path it lies.
#pragma once
#include "platform/base/Math.h"

namespace Orvane {

struct BezierCurvePoint {
    BezierCurvePoint() = default;
    explicit BezierCurvePoint(Engine::Vector2 pos) : Pos(pos) {}

    Engine::Vector2 Pos{};
    Engine::Vector2 Tangent{};
    float Dist = 0;
};

} // namespace Orvane
