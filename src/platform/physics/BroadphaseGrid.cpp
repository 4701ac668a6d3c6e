#include "platform/physics/BroadphaseGrid.h"
#include <algorithm>
#include <cmath>

namespace Engine::Physics {
namespace {

// Cell coordinates are clamped so that far-off or huge bounds still map to valid cells; clamping keeps
// the order of coordinates, so overlapping bounds still share a cell.
constexpr float CellLimit = 1 << 28;

std::int32_t CellCoordinate(float value) {
    float c = std::floor(value);
    if (!(c > -CellLimit)) return -std::int32_t(CellLimit); // also catches NaN
    if (c > CellLimit) return std::int32_t(CellLimit);
    return std::int32_t(c);
}

} // namespace

void BroadphaseGrid::SetCellSize(float size) {
    cellSize = size;
    inverseCellSize = 1.0f / size;
}

CellRange BroadphaseGrid::Cells(const Aabb& b) const {
    return {CellCoordinate(b.minX * inverseCellSize), CellCoordinate(b.minY * inverseCellSize),
            CellCoordinate(b.maxX * inverseCellSize), CellCoordinate(b.maxY * inverseCellSize)};
}

void BroadphaseGrid::Build(const std::vector<GridItem>& items) {
    std::size_t total = 0;
    for (const GridItem& item : items)
        total += std::size_t(Cells(item.bounds).Count());

    std::size_t buckets = 1024;
    while (buckets < total * 2)
        buckets *= 2;
    bucketMask = std::uint32_t(buckets - 1);
    starts.assign(buckets + 1, 0);
    entries.resize(total);

    for (const GridItem& item : items) {
        CellRange r = Cells(item.bounds);
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                ++starts[BucketOf(x, y, item.layer)];
    }
    // Running ends, then filling downwards leaves every start at the beginning of its bucket.
    for (std::size_t b = 1; b < buckets; ++b)
        starts[b] += starts[b - 1];
    starts[buckets] = std::uint32_t(total);
    for (const GridItem& item : items) {
        CellRange r = Cells(item.bounds);
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                entries[--starts[BucketOf(x, y, item.layer)]] = item;
    }
}

} // namespace Engine::Physics
