#include "platform/physics/BroadphaseGrid.h"

namespace Engine::Physics {

// A grid already built keeps its old cells, so Build must run again before the next Bucket query.
void BroadphaseGrid::SetCellSize(float size) {
    cellSize = size;
    inverseCellSize = 1.0f / size;
}

namespace {
// Twice as many hash buckets as entries, at least 1024.
std::size_t BucketsFor(std::size_t entries) {
    std::size_t buckets = 1024;
    while (buckets < entries * 2)
        buckets *= 2;
    return buckets;
}
} // namespace

void BroadphaseGrid::Reserve(std::size_t entryCount) {
    // Room is estimated from shapes and grows by a quarter more when it grows: an estimate made again in
    // play, a little larger as bodies took their places, finds room enough instead of growing by a few.
    if (entryCount <= entries.capacity() && BucketsFor(entryCount) + 1 <= starts.capacity()) return;
    entryCount += entryCount / 4;
    entries.reserve(entryCount);
    starts.reserve(BucketsFor(entryCount) + 1);
}

void BroadphaseGrid::Build(const std::vector<GridItem>& items) {
    std::size_t total = 0;
    for (const GridItem& item : items)
        total += std::size_t(Cells(item.bounds).Count());

    const std::size_t buckets = BucketsFor(total);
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
