/*
 * Adds the side, the offset and the position along the side to the stored wave description, for
 * SpawnSides to turn into a start point.
 */
#include "spawning/SideSpawnableWaveData.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_DATA(SideSpawnableWaveData);

void SideSpawnableWaveData::Reflect(Engine::Fields& f) {
    // The base call keeps the shared wave fields in the same record.
    WaveData::Reflect(f);
    f.Field("spawnSide", spawnSide);
    f.Field("spawnSideOffset", spawnSideOffset);
    f.Field("spawnPosition", spawnPosition);
    f.Field("isRandomSpawnPosition", isRandomSpawnPosition);
    f.Field("minRandomSpawnPosition", minRandomSpawnPosition);
    f.Field("maxRandomSpawnPosition", maxRandomSpawnPosition);
}

} // namespace Orvane
