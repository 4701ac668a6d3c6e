/*
 * Finds what small moving circles hit first. Build sorts the chosen bodies into the grid or, when
 * they span too many cells, into a separate list; FirstHit draws candidates from both and keeps
 * the smallest fraction SweepCircle reports. Grid items and the list hold indices into the
 * snapshot, so all three must come from the same Build, which many FirstHit calls can then share.
 */
#include "platform/physics/ProbeQuery.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

void ProbeQuery::Reserve(const CollisionWorld& world, std::uint32_t layerMask, std::size_t bodies,
                         std::size_t cellsBeyond) {
    grid.SetCellSize(world.CellSize());
    const CollisionWorld::LayerExtent e = world.ExtentOn(layerMask);
    const std::size_t n = std::max(bodies, e.bodies);
    snapshot.reserve(n);
    items.reserve(n);
    large.reserve(n);
    grid.Reserve(e.cells + cellsBeyond);
}

void ProbeQuery::Build(const CollisionWorld& world, std::uint32_t layerMask) {
    world.CollectBodies(layerMask, snapshot);
    // Cells, called in the loop below, depends on this size, so it has to be set before the bodies
    // are sorted.
    grid.SetCellSize(world.CellSize());
    items.clear();
    large.clear();
    for (std::uint32_t i = 0; i < snapshot.size(); ++i) {
        const Aabb b = ComputeAabb(snapshot[i].shape);
        if (!(b.minX <= b.maxX && b.minY <= b.maxY)) continue; // NaN bounds: never met
        if (grid.Cells(b).Count() > CollisionWorld::LargeBodyCells)
            large.push_back(i);
        else
            items.push_back({b, i, 0});
    }
    grid.Build(items);
}

bool SweepCircle(Vector2 p, Vector2 d, float r, const WorldShape& shape, float& fraction, Vector2& normal) {
    if (shape.type == ShapeType::Circle) {
        const float R = shape.radius + r;
        const Vector2 m = p - shape.center;
        const float c = m.SqrMagnitude() - R * R;
        // Already touching at the start. The normal points from the body's centre to the probe;
        // with coinciding centres it faces back along the motion, or straight up when there is
        // none.
        if (c <= 0) {
            fraction = 0;
            normal = m.IsZero() ? (d.IsZero() ? Vector2{0, 1} : -d.Normalized()) : m.Normalized();
            return true;
        }
        const float a = d.SqrMagnitude();
        if (a <= 0) return false;
        const float b = m.x * d.x + m.y * d.y;
        if (b >= 0) return false; // moving away
        // Solves |m + d * t| = R, with b as half the usual linear term. For m = (-5, 0), d = (10,
        // 0) and R = 2: c = 21, a = 100, b = -50, disc = 400, so the earlier root is (50 - 20) /
        // 100 = 0.3.
        const float disc = b * b - a * c;
        if (disc < 0) return false;
        const float t = (-b - std::sqrt(disc)) / a;
        if (t > 1) return false;
        fraction = std::max(t, 0.0f);
        normal = (m + d * fraction).Normalized();
        return true;
    }
    // Into the box's own frame, then a slab test against the box grown by r.
    const Vector2 ax = shape.axisX, ay{-shape.axisX.y, shape.axisX.x};
    const Vector2 m = p - shape.center;
    const float lp[2] = {m.x * ax.x + m.y * ax.y, m.x * ay.x + m.y * ay.y};
    const float ld[2] = {d.x * ax.x + d.y * ax.y, d.x * ay.x + d.y * ay.y};
    const float h[2] = {shape.half.x + r, shape.half.y + r};
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    float sign = 1;
    for (int k = 0; k < 2; ++k) {
        // Motion parallel to these two faces: there is no crossing time to divide for, and the
        // probe is between them all the way or not at all.
        if (std::fabs(ld[k]) < 1e-12f) {
            if (lp[k] < -h[k] || lp[k] > h[k]) return false;
            continue;
        }
        float t0 = (-h[k] - lp[k]) / ld[k], t1 = (h[k] - lp[k]) / ld[k];
        float s = -1;
        // Moving towards negative, the probe enters through the high face, so the times swap and
        // the normal's sign turns positive.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            axis = k;
            sign = s;
        }
        tExit = std::min(tExit, t1);
    }
    if (tEnter > tExit || tExit < 0 || tEnter > 1) return false;
    if (tEnter <= 0 || axis < 0) {
        // Starts inside: the normal faces back along the motion.
        fraction = 0;
        normal = d.IsZero() ? (m.IsZero() ? Vector2{0, 1} : m.Normalized()) : -d.Normalized();
        return true;
    }
    fraction = tEnter;
    normal = axis == 0 ? ax * sign : ay * sign;
    return true;
}

bool ProbeQuery::FirstHit(Vector2 from, Vector2 to, float radius, ProbeHit& out) const {
    if (snapshot.empty()) return false;
    const Vector2 d = to - from;
    const Aabb b{std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
                 std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
    // Larger than any fraction a hit can have, so a value still above 1 after the walk means
    // nothing was met, and out stays untouched.
    float best = 2;
    std::uint32_t bestIndex = 0;
    Vector2 bestNormal{};
    auto test = [&](std::uint32_t i) {
        float t;
        Vector2 n;
        if (SweepCircle(from, d, radius, snapshot[i].shape, t, n) && t < best) {
            best = t;
            bestIndex = i;
            bestNormal = n;
        }
    };
    const CellRange r = grid.Cells(b);
    if (r.Count() > CollisionWorld::LargeBodyCells) {
        // A probe that crosses much of the world in one step: cheaper to test every body.
        for (std::uint32_t i = 0; i < snapshot.size(); ++i)
            test(i);
    } else {
        // A body met in several cells is tested again; the earliest hit stays the same.
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                for (const GridItem& item : grid.Bucket(x, y, 0))
                    if (AabbsOverlap(b, item.bounds)) test(item.id);
        // These were never filed in the grid, so the cell walk cannot find them.
        for (std::uint32_t i : large)
            test(i);
    }
    if (best > 1) return false;
    const CollisionWorld::BodySnapshot& s = snapshot[bestIndex];
    out.body = s.id;
    out.layer = s.layer;
    out.fraction = best;
    out.position = from + d * best;
    out.normal = bestNormal;
    out.point = out.position - bestNormal * radius;
    return true;
}

} // namespace Engine::Physics
