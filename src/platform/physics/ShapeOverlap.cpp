#include "platform/physics/ShapeOverlap.h"
#include <algorithm>
#include <cmath>

namespace Engine::Physics {
namespace {

Vector2 AxisY(Vector2 axisX) {
    return {-axisX.y, axisX.x};
}

Vector2 ToLocal(const WorldShape& box, Vector2 point) {
    Vector2 d = point - box.center;
    return {Vector2::Dot(d, box.axisX), Vector2::Dot(d, AxisY(box.axisX))};
}

Vector2 DirectionToLocal(const WorldShape& box, Vector2 direction) {
    return {Vector2::Dot(direction, box.axisX), Vector2::Dot(direction, AxisY(box.axisX))};
}

float SqrDistancePointBox(Vector2 local, Vector2 half) {
    float dx = std::max(std::fabs(local.x) - half.x, 0.0f);
    float dy = std::max(std::fabs(local.y) - half.y, 0.0f);
    return dx * dx + dy * dy;
}

float SqrDistancePointSegment(Vector2 point, Vector2 start, Vector2 displacement) {
    float lengthSq = displacement.SqrMagnitude();
    float t = lengthSq > 0 ? Clamp(Vector2::Dot(point - start, displacement) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (start + displacement * t - point).SqrMagnitude();
}

// Slab test of the segment start + t * displacement, t in [0, 1], against the box [-half, half].
bool SegmentHitsLocalBox(Vector2 start, Vector2 displacement, Vector2 half) {
    float tMin = 0, tMax = 1;
    const float s[2] = {start.x, start.y};
    const float d[2] = {displacement.x, displacement.y};
    const float h[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(s[axis]) > h[axis]) return false;
            continue;
        }
        float inv = 1.0f / d[axis];
        float t0 = (-h[axis] - s[axis]) * inv, t1 = (h[axis] - s[axis]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    return true;
}

// A moving circle against a box: the segment of the circle's centre against the box grown by the radius.
// When the segment misses the box itself, the closest pair of points involves a segment end or a corner.
bool SegmentWithinRadiusOfBox(Vector2 start, Vector2 displacement, float radius, const WorldShape& box) {
    Vector2 s = ToLocal(box, start), d = DirectionToLocal(box, displacement), h = box.half;
    if (SegmentHitsLocalBox(s, d, h)) return true;
    float r2 = radius * radius;
    if (SqrDistancePointBox(s, h) <= r2 || SqrDistancePointBox(s + d, h) <= r2) return true;
    const Vector2 corners[4] = {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}};
    for (Vector2 c : corners)
        if (SqrDistancePointSegment(c, s, d) <= r2) return true;
    return false;
}

float ProjectedRadius(const WorldShape& box, Vector2 axis) {
    return box.half.x * std::fabs(Vector2::Dot(box.axisX, axis)) +
           box.half.y * std::fabs(Vector2::Dot(AxisY(box.axisX), axis));
}

// Separating axes of two boxes, one of them swept by `displacement` (zero for a test at rest): the faces
// of both boxes and, for a sweep, the normal of the motion.
bool BoxesOverlapSwept(const WorldShape& a, Vector2 displacement, const WorldShape& b) {
    Vector2 axes[5] = {a.axisX, AxisY(a.axisX), b.axisX, AxisY(b.axisX), {-displacement.y, displacement.x}};
    int count = displacement.IsZero() ? 4 : 5;
    Vector2 between = b.center - a.center;
    for (int i = 0; i < count; ++i) {
        Vector2 n = axes[i];
        float centre = Vector2::Dot(between, n);
        float back = -Vector2::Dot(displacement, n); // where a started, relative to where it ends
        float ra = ProjectedRadius(a, n), rb = ProjectedRadius(b, n);
        float aMin = -ra + std::min(0.0f, back), aMax = ra + std::max(0.0f, back);
        if (centre - rb > aMax || centre + rb < aMin) return false;
    }
    return true;
}

} // namespace

WorldShape MakeCircle(Vector2 center, float radius) {
    WorldShape s;
    s.type = ShapeType::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape MakeBox(Vector2 center, Vector2 size, float rotationDegrees) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.half = size * 0.5f;
    s.axisX = Vector2::FromAngle(rotationDegrees);
    return s;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    return BoxesOverlapSwept(a, {}, b);
}

bool ContainsPoint(const WorldShape& shape, Vector2 point) {
    if (shape.type == ShapeType::Circle)
        return (point - shape.center).SqrMagnitude() <= shape.radius * shape.radius;
    Vector2 local = ToLocal(shape, point);
    return std::fabs(local.x) <= shape.half.x && std::fabs(local.y) <= shape.half.y;
}

bool SweptOverlaps(const WorldShape& a, Vector2 displacement, const WorldShape& b) {
    if (a.type == ShapeType::Circle && b.type == ShapeType::Circle) {
        float r = a.radius + b.radius;
        return SqrDistancePointSegment(b.center, a.center - displacement, displacement) <= r * r;
    }
    if (a.type == ShapeType::Circle)
        return SegmentWithinRadiusOfBox(a.center - displacement, displacement, a.radius, b);
    // Seen from a box held still, the other shape moves the opposite way.
    if (b.type == ShapeType::Circle)
        return SegmentWithinRadiusOfBox(b.center + displacement, -displacement, b.radius, a);
    return BoxesOverlapSwept(a, displacement, b);
}

} // namespace Engine::Physics
