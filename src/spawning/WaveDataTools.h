// Puts one enemy of a wave into play, by kind of wave. The routine that launches a whole wave over time is
// the spawner's (SpawnerBase::SpawnWavesByType).
#pragma once
#include "platform/content/Assets.h"

namespace Engine {
class GameObject;
}

namespace Orvane {

class WaveData;

class WaveDataTools {
public:
    WaveDataTools() = delete;
    // The template at `index` (or a random one) taken from the enemy pool, active; null (logged) on failure.
    static Engine::GameObject* SpawnEnemyFromPool(const WaveData& waveData, int indexOfEnemyToSpawn);
    static bool SpawnSideSpawnableWaveEnemy(const WaveData& data, int index);
    static bool SpawnCurveWaveEnemy(const WaveData& data, int index);
    static bool SpawnWaypointWaveEnemy(const WaveData& data, int index);
    // One attempt of the wave's kind.
    static bool SpawnWaveEnemy(const WaveData& data, int index);
};

} // namespace Orvane
