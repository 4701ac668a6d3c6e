/*
 * Ties a wave description's members to the field names used in its data file, so renaming a string
 * here cuts off existing data. Only the enemy count is given bounds, 0 and 10000.
 */
#include "spawning/WaveData.h"

#include "platform/content/Fields.h"

namespace Orvane {

void WaveData::Reflect(Engine::Fields& f) {
    f.Field("name", name);
    f.Field("NumberOfEnemiesToSpawn", NumberOfEnemiesToSpawn, 0, 10000);
    f.Field("isSpawningEnemiesInRandomOrder", isSpawningEnemiesInRandomOrder);
    f.Field("TimeBetweenEnemies", TimeBetweenEnemies);
    f.Field("isRandomTimeBetweenEnemies", isRandomTimeBetweenEnemies);
    f.Field("minTimeBetweenEnemies", minTimeBetweenEnemies);
    f.Field("maxTimeBetweenEnemies", maxTimeBetweenEnemies);
    f.Field("depthIndex", depthIndex);
    f.Field("EnemyTemplates", enemyTemplates);
}

} // namespace Orvane
