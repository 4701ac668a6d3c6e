// A uniform grid over the whole plane, hashed so that its memory follows the number of items rather
// than the size of the world. Items are kept per layer: a query names the layer it looks for, so a
// bullet never walks past the other bullets of its cell. Rebuilt from scratch every step by a counting
// sort; its arrays only grow.
#pragma once
#include "platform/physics/ShapeOverlap.h"
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Physics {

struct GridItem {
    Aabb bounds;
    std::uint32_t id = 0;
    std::uint32_t layer = 0;
};

struct CellRange {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int64_t Count() const { return std::int64_t(x1 - x0 + 1) * std::int64_t(y1 - y0 + 1); }
};

class BroadphaseGrid {
public:
    void SetCellSize(float size);
    float CellSize() const { return cellSize; }

    CellRange Cells(const Aabb& b) const {
        return {CellCoordinate(b.minX * inverseCellSize), CellCoordinate(b.minY * inverseCellSize),
                CellCoordinate(b.maxX * inverseCellSize), CellCoordinate(b.maxY * inverseCellSize)};
    }
    void Build(const std::vector<GridItem>& items);
    // Room for Build to file `entries` cell entries (an item counts once per cell it covers) without
    // allocating.
    void Reserve(std::size_t entries);

    // The items filed under the cell (x, y) for `layer`. A hash bucket may also hold items of other
    // cells and layers, so callers still test bounds and layer.
    std::span<const GridItem> Bucket(std::int32_t x, std::int32_t y, std::uint32_t layer) const {
        std::uint32_t b = BucketOf(x, y, layer);
        return {entries.data() + starts[b], entries.data() + starts[b + 1]};
    }

private:
    // Clamped so that far-off or huge bounds still map to valid cells; clamping keeps the order of
    // coordinates, so overlapping bounds still share a cell.
    // Floors by truncation: std::floor is a library call on baseline x86-64, and this runs per body.
    static std::int32_t CellCoordinate(float value) {
        constexpr float limit = float(1 << 28);
        if (!(value > -limit)) return -(1 << 28); // also catches NaN
        if (value > limit) return 1 << 28;
        std::int32_t i = std::int32_t(value);
        return i - (float(i) > value);
    }

    std::uint32_t BucketOf(std::int32_t x, std::int32_t y, std::uint32_t layer) const {
        std::uint32_t h =
            std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u ^ layer * 0xC2B2AE3Du;
        h ^= h >> 15;
        return h & bucketMask;
    }

    float cellSize = 2.0f, inverseCellSize = 0.5f;
    std::uint32_t bucketMask = 0;
    std::vector<std::uint32_t> starts{0, 0};
    std::vector<GridItem> entries;
};

} // namespace Engine::Physics
