// The spawner of an infinite level: numbered sub-levels (1, 2, 3, ...) built from the streams scheduled
// for each number. When a sub-level's last enemy leaves play the next one starts, announced by an optional
// "Level N" label, with the difficulty multipliers raised one step. A growing stream launches more enemies
// per wave each time it plays again; its stored descriptions stay as designed and each play gets copies.
#pragma once
#include "platform/scene/Object.h"
#include "spawning/Spawner.h"
#include "spawning/StreamWaves.h"

#include <memory>
#include <vector>

namespace Engine {
class Text;
}

namespace Orvane {

class InfiniteSpawner : public Spawner<InfiniteSpawner> {
    ENGINE_COMPONENT(InfiniteSpawner)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    void StartLevel() override;
    void EndLevel(const EventArgs* args) override;

    std::span<const StreamWaves> Streams() const { return streams; }
    // Every stream's waves, in stream order, for the enemy pool to count once.
    std::span<const Wave> SpawnerWaves() const override { return streamWavesInOrder; }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    std::span<const Wave> CurrentLevelWaves() const { return currentLevelWavesArray; }

    // How many enemies each wave of stream `stream` has beyond its design when it plays in sub-level
    // `subLevel` (0 for a stream that does not grow or does not play by then).
    int ExtraEnemiesAt(std::size_t stream, int subLevel) const;

    void PrepareCurrentLevel();
    void StartNewLevel();
    // Logs which streams play in sub-levels 1 to `levelsLimit`.
    void PrintLevelStreams(int levelsLimit) const;

private:
    void ReadSubLevelSteps();
    Engine::Routine SpawnCurrentLevelWaves();
    Engine::Routine DeclareLevel(int levelNumber);

    std::vector<StreamWaves> streams;
    std::vector<Wave> streamWavesInOrder;
    int currentLevelIndex = 1;
    std::vector<Wave> currentLevelWaves;
    std::vector<Wave> currentLevelWavesArray;
    // For each stream that grows, a copy of each of its waves made at load, given its larger enemy count at
    // each sub-level it plays in (no wave is running when a sub-level starts); null for a wave that cannot
    // grow.
    std::vector<std::vector<std::shared_ptr<WaveData>>> grownWaves;
    Engine::Ref<Engine::Text> levelDeclare;
    float levelDeclareDelay = 0;
    float levelDeclareStay = 0;
};

} // namespace Orvane
