// What the level's spawners share: the level starts at start-up stage 4, wave routines are counted while
// they run, and once the last wave has started and no wave routine is left, the level's end waits on the
// enemy pool saying that no enemy is left in play.
//
// The count is a property on purpose: every write that reaches zero after the last wave started is the
// moment the end gets hooked, so a late-finishing early wave and a quick last wave both hook it correctly.
// The spawner also keeps the run's tally of enemies destroyed and pickups collected, for reports.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"
#include "pools/EnemyPool.h"
#include "spawning/WaveData.h"

namespace Orvane {

class SpawnerBase : public Engine::Component, public ISpawnerWaves {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    virtual void StartLevel() = 0;
    virtual void ResetLevel();
    virtual void EndLevel(const EventArgs* args) = 0;

    // Starts one wave's routine on this spawner.
    void SpawnWavesByType(const Engine::DataRef<WaveData>& waveData);

    int NumberOfWavesCurrentlyInLevel() const { return numberOfWavesCurrentlyInLevel; }
    // Zero or less with the last wave started hooks EndLevel to the enemy pool's last despawn.
    void SetNumberOfWavesCurrentlyInLevel(int value);
    bool HasStartedSpawningLastWaveInLevel() const { return hasStartedSpawningLastWaveInLevel; }
    float WavesStartTime() const { return wavesStartTime; }

    // Since the spawner of the current level was created.
    static int EnemiesDestroyed() { return enemiesDestroyed; }
    // Counts the eliminations of the enemies in `root` (a copy the enemy pool makes in play), as the
    // enemies there at the start are counted.
    static void WatchEnemiesIn(Engine::GameObject& root);
    static int PickupsCollected() { return pickupsCollected; }

protected:
    void UnhookEndLevel();
    CoreDelegate EndLevelDelegate() { return CoreDelegate::Bind<&SpawnerBase::EndLevel>(this); }

    float wavesStartTime = 0;
    bool hasStartedSpawningLastWaveInLevel = false;

private:
    Engine::Routine RunWave(Engine::DataRef<WaveData> waveData);
    void StartTally();
    // Enemies copied into the pool after the start are picked up at the next wave count change.
    static void WatchEnemies();
    static const CoreDelegate& CountDestroyed();

    int numberOfWavesCurrentlyInLevel = 0;
    static inline int enemiesDestroyed = 0;
    static inline int pickupsCollected = 0;
};

} // namespace Orvane
