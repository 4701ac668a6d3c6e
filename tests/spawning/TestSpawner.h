// A stand-in spawner for tests: waves given in code, counted by the enemy pool, played on demand through the
// wave routine the level's spawners run. It starts no waves of its own and never ends the level.
#pragma once
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "pools/EnemyPool.h"
#include "spawning/SpawnerBase.h"
#include "spawning/Wave.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Orvane {

class TestSpawner : public SpawnerBase {
    ENGINE_COMPONENT(TestSpawner)
public:
    std::span<const Wave> SpawnerWaves() const override { return waves; }
    void StartLevel() override {}
    void EndLevel(const EventArgs*) override {}
    void Play(const Engine::DataRef<WaveData>& data) { SpawnWavesByType(data); }
    std::vector<Wave> waves;
};

inline const bool testSpawnerRegistered = Engine::ComponentRegistry::Register(
    "TestSpawner", []() -> Engine::Component* { return new TestSpawner(); });

// A wave description from JSON text that names its kind.
inline Engine::DataRef<WaveData> MakeWave(const std::string& json) {
    auto asset = Engine::Content::MakeData(nlohmann::json::parse(json), "wave.json");
    return Engine::DataRef<WaveData>(std::dynamic_pointer_cast<WaveData>(asset));
}

} // namespace Orvane
