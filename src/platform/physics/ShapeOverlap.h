// Exact overlap tests between circles and oriented boxes placed in the world, at rest and swept.
// A swept test moves one shape along a straight line against the other held still; the caller passes
// the relative displacement of the pair, which is exact for two shapes both moving at constant speed.
// Touching edges count as overlapping.
#pragma once
#include "platform/physics/PhysicsTypes.h"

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

Aabb ComputeAabb(const WorldShape& shape);
bool Overlaps(const WorldShape& a, const WorldShape& b);
bool ContainsPoint(const WorldShape& shape, Vector2 point);

// Whether `a`, moved by `displacement` to reach where it stands now, touched `b` on the way (its start
// and end positions included).
bool SweptOverlaps(const WorldShape& a, Vector2 displacement, const WorldShape& b);

} // namespace Engine::Physics
