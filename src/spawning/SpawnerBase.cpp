/*
 * Runs wave routines, decides when a level is over and keeps the tally of kills and pickups.
 * RunWave raises the wave count, spawns its enemies at intervals and lowers the count again. The
 * write that brings it to zero after the last wave has started subscribes EndLevel to the enemy
 * pool. The tallies are static and fed by shared delegates, which are removed before being added
 * so that nothing counts twice.
 */
#include "spawning/SpawnerBase.h"

#include "agents/Agent.h"
#include "agents/Player.h"
#include "core/Initializer.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Fields.h"
#include "platform/scene/World.h"
#include "spawning/WaveDataTools.h"

namespace Orvane {

void SpawnerBase::Reflect(Engine::Fields& f) {
    f.Field("wavesStartTime", wavesStartTime);
}

void SpawnerBase::Awake() {
    ResetLevel();
    // The tallies are static and would otherwise carry over from the previous spawner.
    enemiesDestroyed = 0;
    pickupsCollected = 0;
    Initializer::Register<&SpawnerBase::StartTally>(this, StartupStage::Systems);
    Initializer::Register<&SpawnerBase::StartLevel>(this, StartupStage::Systems);
}

void SpawnerBase::ResetLevel() {
    // The flag is cleared first: with it still set, writing 0 would hook the level's end.
    hasStartedSpawningLastWaveInLevel = false;
    SetNumberOfWavesCurrentlyInLevel(0);
}

void SpawnerBase::SetNumberOfWavesCurrentlyInLevel(int value) {
    numberOfWavesCurrentlyInLevel = value;
    if (value > 0 || !hasStartedSpawningLastWaveInLevel) return;
    EnemyPool* pool = EnemyPool::Instance();
    if (!pool) return;
    // The count can reach zero more than once after the last wave has started; removing first
    // leaves a single subscription.
    UnhookEndLevel();
    pool->OnAllEnemiesDespawned.Subscribe(EndLevelDelegate());
    // Every enemy already gone (the last ones could not be spawned): the pool will never announce it again.
    if (pool->NumberOfActiveEnemies() <= 0) EndLevel(nullptr);
}

void SpawnerBase::UnhookEndLevel() {
    if (EnemyPool* pool = EnemyPool::Instance()) pool->OnAllEnemiesDespawned.Unsubscribe(EndLevelDelegate());
}

void SpawnerBase::SpawnWavesByType(const Engine::DataRef<WaveData>& waveData) {
    StartRoutine(RunWave(waveData));
}

// The one wave routine: the first enemy at once, the next after each delay; the wave is counted through the
// property while it runs, so that its end can hook the level's.
Engine::Routine SpawnerBase::RunWave(Engine::DataRef<WaveData> waveData) {
    if (!waveData) {
        Engine::Log::Write("Spawner: an empty wave data has somehow been passed to the spawner.");
        co_return;
    }
    // The routine owns its waveData parameter, so this reference holds across the waits.
    const WaveData& data = *waveData;
    SetNumberOfWavesCurrentlyInLevel(numberOfWavesCurrentlyInLevel + 1);
    int indexOfEnemyToSpawn = 0;
    const int templateCount = static_cast<int>(data.EnemyTemplates().size());
    for (int i = 0; i < data.NumberOfEnemiesToSpawn; ++i) {
        // A failed spawn uses up one of the wave's enemies without a delay, and the index stays on
        // the same template.
        if (!WaveDataTools::SpawnWaveEnemy(data, indexOfEnemyToSpawn)) continue;
        if (!data.IsSpawningEnemiesInRandomOrder())
            indexOfEnemyToSpawn = indexOfEnemyToSpawn >= templateCount - 1 ? 0 : indexOfEnemyToSpawn + 1;
        float delay = data.IsRandomTimeBetweenEnemies()
                          ? Engine::Random::Range(data.MinTimeBetweenEnemies(), data.MaxTimeBetweenEnemies())
                          : data.TimeBetweenEnemies;
        // No wait follows the last enemy, so the wave stops counting as running at once.
        if (i < data.NumberOfEnemiesToSpawn - 1) co_await Engine::WaitForSeconds(delay);
    }
    WatchEnemies();
    // This write can run EndLevel on the spot and so start the next sub-level, which is why it
    // comes last.
    SetNumberOfWavesCurrentlyInLevel(numberOfWavesCurrentlyInLevel - 1);
}

void SpawnerBase::StartTally() {
    WatchEnemies();
    Level* level = Level::Instance();
    if (Player* player = level ? level->PlayerComp() : nullptr) {
        // Static, so a later call removes the very delegate that an earlier one added.
        static const CoreDelegate countPickup =
            CoreDelegate::Function([](const EventArgs*) { ++pickupsCollected; });
        player->OnPickUp.Unsubscribe(countPickup);
        player->OnPickUp.Subscribe(countPickup);
    }
}

namespace {
// One delegate, so that watching an agent again replaces its earlier subscription.
void Watch(Engine::Component* c, const CoreDelegate& countDestroyed) {
    auto* agent = dynamic_cast<Agent*>(c);
    // The player can be an Agent too, but its elimination must not count as an enemy destroyed.
    if (agent && !dynamic_cast<Player*>(c)) {
        agent->OnElimination.Unsubscribe(countDestroyed);
        agent->OnElimination.Subscribe(countDestroyed);
    }
}
void WatchTree(Engine::GameObject& object, const CoreDelegate& countDestroyed) {
    for (const auto& c : object.Components())
        Watch(c.get(), countDestroyed);
    for (const auto& child : object.Children())
        WatchTree(*child, countDestroyed);
}
} // namespace

const CoreDelegate& SpawnerBase::CountDestroyed() {
    static const CoreDelegate countDestroyed =
        CoreDelegate::Function([](const EventArgs*) { ++enemiesDestroyed; });
    return countDestroyed;
}

// Goes through the scene's components, while WatchEnemiesIn covers only one object and its
// descendants.
void SpawnerBase::WatchEnemies() {
    Engine::World::ForEachComponent(
        [](Engine::Component* c) {
            Watch(c, CountDestroyed());
            return false;
        },
        true);
}

void SpawnerBase::WatchEnemiesIn(Engine::GameObject& root) {
    WatchTree(root, CountDestroyed());
}

} // namespace Orvane
