// Many small moving probes (particles) against the bodies of a few layers, in one batch.
//
// Build() takes a snapshot of the enabled bodies on the chosen layers and files them in the same hashed
// uniform grid the collision world steps with; each probe then walks only the cells its motion covers.
// A probe is a circle swept along a segment, and the answer is the body it meets first on the way, with
// the point and the surface normal there. Nothing is allocated once the buffers have grown.
//
// What it does not do: bodies are taken where they stand at Build() (their own motion is not swept), and
// boxes are met as boxes grown by the probe's radius (their corners are square, not rounded).
#pragma once
#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/CollisionWorld.h"

#include <cstdint>
#include <vector>

namespace Engine::Physics {

struct ProbeHit {
    BodyId body;
    int layer = 0;
    float fraction = 0;   // 0 at the segment's start, 1 at its end
    Vector2 position{};   // the probe's centre when it touched
    Vector2 point{};      // where it touched the body's surface
    Vector2 normal{1, 0}; // the body's outward normal there
};

class ProbeQuery {
public:
    void Build(const CollisionWorld& world, std::uint32_t layerMask);
    // Room for Build to take every body there is on the layers of `layerMask`, or `bodies` if more, without
    // allocating; those beyond the world's cover `cellsBeyond` grid cells together (CellsCovered).
    void Reserve(const CollisionWorld& world, std::uint32_t layerMask, std::size_t bodies = 0,
                 std::size_t cellsBeyond = 0);
    std::size_t BodyCount() const { return snapshot.size(); }
    // The first body the circle of `radius` meets moving from `from` to `to`; false when none.
    bool FirstHit(Vector2 from, Vector2 to, float radius, ProbeHit& out) const;

private:
    std::vector<CollisionWorld::BodySnapshot> snapshot;
    std::vector<GridItem> items;
    std::vector<std::uint32_t> large; // bodies too big for the grid, tested directly
    BroadphaseGrid grid;
};

// The fraction along `d` at which a circle of radius `r` starting at `p` first touches `shape`, with the
// normal; false when it does not within [0, 1].
bool SweepCircle(Vector2 p, Vector2 d, float r, const WorldShape& shape, float& fraction, Vector2& normal);

} // namespace Engine::Physics
