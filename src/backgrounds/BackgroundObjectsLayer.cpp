/*
 * Maps a background layer's settings to named content fields and checks them on loading. Harmless
 * gaps are corrected in place, while settings the spawner cannot work with are reported through
 * Fail. The hierarchy reference is left out because the spawner fills it at run time.
 */
#include "backgrounds/BackgroundObjectsLayer.h"

#include "platform/content/Fields.h"

namespace Orvane {

void BackgroundObjectsLayer::Reflect(Engine::Fields& f) {
    f.Field("LayerName", LayerName);
    f.Field("Templates", Templates);
    f.Field("IsSpawningInRandomOrder", IsSpawningInRandomOrder);
    f.Field("IsSpawningInfinitely", IsSpawningInfinitely);
    f.Field("SpawnCount", SpawnCount);
    f.Field("PoolLimit", PoolLimit);
    f.Field("WaitTimeBeforeFirstSpawn", WaitTimeBeforeFirstSpawn);
    f.Field("WaitTimeBetweenSpawns", WaitTimeBetweenSpawns);
    f.Field("IsRandomWaitTime", IsRandomWaitTime);
    f.Field("MinRandomTime", MinRandomTime);
    f.Field("MaxRandomTime", MaxRandomTime);
    f.Field("Scale", Scale);
    f.Field("IsRandomScale", IsRandomScale);
    f.Field("MinRandomScale", MinRandomScale);
    f.Field("MaxRandomScale", MaxRandomScale);
    f.Field("depthIndex", depthIndex);
    f.Field("spawnSide", spawnSide);
    f.Field("spawnSideOffset", spawnSideOffset);
    f.Field("spawnPosition", spawnPosition);
    f.Field("isRandomSpawnPosition", isRandomSpawnPosition);
    f.Field("minRandomSpawnPosition", minRandomSpawnPosition);
    f.Field("maxRandomSpawnPosition", maxRandomSpawnPosition);
    f.Field("Speed", Speed);
    f.Field("IsRandomSpeed", IsRandomSpeed);
    f.Field("MinRandomSpeed", MinRandomSpeed);
    f.Field("MaxRandomSpeed", MaxRandomSpeed);
    f.Field("NewRotation", NewRotation);
    f.Field("XRotationSpeed", XRotationSpeed);
    f.Field("YRotationSpeed", YRotationSpeed);
    f.Field("ZRotationSpeed", ZRotationSpeed);
    f.Field("IsRandomRotationSpeed", IsRandomRotationSpeed);
    f.Field("MinRandomRotationSpeed", MinRandomRotationSpeed);
    f.Field("MaxRandomRotationSpeed", MaxRandomRotationSpeed);
    // Corrections run only on loading, after the fields above have been read, so they see the
    // values from content.
    if (f.Loading()) {
        // The editor's corrections: at least one copy, no zero scale.
        if (PoolLimit < 1) PoolLimit = 1;
        // Only an all-zero scale is replaced: {0, 0, 0} becomes {1, 1, 1}, while {0, 2, 1} stays
        // as written.
        if (Scale.x == 0 && Scale.y == 0 && Scale.z == 0) Scale = {1, 1, 1};
        // A range of 0 to 0 becomes 1 to 1, but 0 to 2 is kept and can give very small objects.
        if (MinRandomScale == 0 && MaxRandomScale == 0) MinRandomScale = MaxRandomScale = 1;
        if (SpawnCount < 0) f.Fail("SpawnCount: cannot be negative");
        // This wait is the only pause in the endless loop of SpawnLayer, so it has to be above 0.
        if (IsSpawningInfinitely && !IsRandomWaitTime && WaitTimeBetweenSpawns <= 0)
            f.Fail("WaitTimeBetweenSpawns: an endless layer needs a wait between objects above 0");
        // Only the upper end is checked: 0 to 2 seconds passes, though MostLiveAtOnce then finds
        // no bound for the layer.
        if (IsSpawningInfinitely && IsRandomWaitTime && MaxRandomTime <= 0)
            f.Fail("MaxRandomTime: an endless layer needs a wait between objects above 0");
    }
}

} // namespace Orvane
