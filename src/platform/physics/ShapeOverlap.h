// Exact overlap tests between circles and oriented boxes placed in the world, at rest and swept.
// A swept test moves one shape along a straight line against the other held still; the caller passes
// the relative displacement of the pair, which is exact for two shapes both moving at constant speed.
// Touching edges count as overlapping.
#pragma once
#include "platform/physics/PhysicsTypes.h"
#include <cmath>

namespace Engine::Physics {

struct Aabb {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

constexpr bool AabbsOverlap(const Aabb& a, const Aabb& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// A collider resolved into world space. For boxes, axisX is the box's local x axis (cos, sin of its
// rotation) and half its half extents; for circles only center and radius matter.
struct WorldShape {
    ShapeType type = ShapeType::Circle;
    Vector2 center{};
    float radius = 0;
    Vector2 half{};
    Vector2 axisX{1, 0};
};

WorldShape MakeCircle(Vector2 center, float radius);
WorldShape MakeBox(Vector2 center, Vector2 size, float rotationDegrees);

// Kept inline: the step calls these once per body and once per candidate pair.
inline Aabb ComputeAabb(const WorldShape& shape) {
    Vector2 e{shape.radius, shape.radius};
    if (shape.type == ShapeType::Box) {
        float c = std::fabs(shape.axisX.x), s = std::fabs(shape.axisX.y);
        e = {shape.half.x * c + shape.half.y * s, shape.half.x * s + shape.half.y * c};
    }
    return {shape.center.x - e.x, shape.center.y - e.y, shape.center.x + e.x, shape.center.y + e.y};
}

inline bool CircleOverlapsBox(Vector2 center, float radius, const WorldShape& box) {
    Vector2 d = center - box.center;
    float x = std::fabs(d.x * box.axisX.x + d.y * box.axisX.y) - box.half.x;
    float y = std::fabs(d.y * box.axisX.x - d.x * box.axisX.y) - box.half.y;
    x = x > 0 ? x : 0;
    y = y > 0 ? y : 0;
    return x * x + y * y <= radius * radius;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

inline bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.type == ShapeType::Circle && b.type == ShapeType::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    if (a.type == ShapeType::Circle) return CircleOverlapsBox(a.center, a.radius, b);
    if (b.type == ShapeType::Circle) return CircleOverlapsBox(b.center, b.radius, a);
    return BoxesOverlap(a, b);
}

bool ContainsPoint(const WorldShape& shape, Vector2 point);

// Whether `a`, moved by `displacement` to reach where it stands now, touched `b` on the way (its start
// and end positions included).
bool SweptOverlaps(const WorldShape& a, Vector2 displacement, const WorldShape& b);

} // namespace Engine::Physics
