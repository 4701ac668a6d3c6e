/*
 * Runs a level's list of waves from start to saved result. StartLevel announces the level and
 * starts the SpawnAllWaves routine, which spaces the waves by their own delays and marks when the
 * last one begins. The level then finishes through EndLevel, called directly or after the pause
 * that NotifyOfBossDefeat starts. Flags shared by these methods keep the results from being saved
 * twice.
 */
#include "spawning/FiniteSpawner.h"
#include "core/Saturating.h"

#include "level/Practice.h"

#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "shell/GameManager.h"
#include "ui/LevelUI.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FiniteSpawner);

void FiniteSpawner::Reflect(Engine::Fields& f) {
    SpawnerBase::Reflect(f);
    f.Field("waves", waves);
    f.Field("timeAfterBossDefeat", timeAfterBossDefeat);
    if (f.Loading() && timeAfterBossDefeat < 0) timeAfterBossDefeat = 0;
}

void FiniteSpawner::Awake() {
    Spawner::Awake();
    Level::SetIsUsingInfiniteSpawner(false);
    // The total is captured before play so that EndLevel can add this level's coins to it.
    coinsAtStart = GameManager::Instance()->AccumlatedCoins();
}

void FiniteSpawner::StartLevel() {
    Level* level = Level::Instance();
    if (!level) {
        Engine::Log::Write("FiniteSpawner: fininte spawner needs a level instance to operate.");
        return;
    }
    // The start is announced before the pool is checked, so without a pool the level still starts,
    // but no wave is spawned.
    level->NotifyOfLevelStart(LevelArgs(0));
    if (!EnemyPool::Instance()) {
        Engine::Log::Write("FiniteSpawner: if you want to spawn enemies from a spawner, you will need to add "
                           "an enemy pool to the scene.");
        return;
    }
    StartRoutine(SpawnAllWaves());
    level->SetPlayerToInvincible(false);
}

Engine::Routine FiniteSpawner::SpawnAllWaves() {
    co_await Engine::WaitForSeconds(wavesStartTime);
    const int count = static_cast<int>(waves.size());
    const int last = count - 1;
    // Practice may start further on.
    for (int i = Practice::FirstWaveIndex(count); i < count; ++i) {
        // A copy: the list is the designer's and the wait below must not hold a reference into it.
        const Wave wave = waves[static_cast<std::size_t>(i)];
        // An empty slot is skipped without waiting out its TimeForNextWave, so the next wave
        // follows at once.
        if (!wave.waveData) {
            Engine::Log::Write("FiniteSpawner: Wave slot: " + std::to_string(i) +
                               " is empty in the finite spawner, please make sure you are not missing any "
                               "wave data.");
            continue;
        }
        if (i >= last) {
            // Set before the spawn, so whatever the spawn sets off already sees the last wave as
            // started.
            hasStartedSpawningLastWaveInLevel = true;
            SpawnWavesByType(wave.waveData);
            co_return;
        }
        SpawnWavesByType(wave.waveData);
        co_await Engine::WaitForSeconds(wave.TimeForNextWave);
    }
}

void FiniteSpawner::NotifyOfBossDefeat() {
    // A boss beaten before the last wave does not end the level, and a second defeat during the
    // pause does not start another ending.
    if (!hasStartedSpawningLastWaveInLevel || isLevelComplete || isEndingAfterBoss) return;
    Level* level = Level::Instance();
    if (!level || level->IsGameOver()) return;
    isEndingAfterBoss = true;
    UnhookEndLevel();
    level->SetPlayerToInvincible(true);
    StartRoutine(EndLevelAfterBossDefeat());
}

Engine::Routine FiniteSpawner::EndLevelAfterBossDefeat() {
    co_await Engine::WaitForSeconds(timeAfterBossDefeat);
    // EndLevel tests for game over again, since the state may have changed during the pause.
    EndLevel(nullptr);
}

void FiniteSpawner::EndLevel(const EventArgs*) {
    Level* level = Level::Instance();
    if (!level || level->IsGameOver() || isLevelComplete) return;
    level->SetPlayerToInvincible(true);
    UnhookEndLevel();
    // Starting with 120 coins and collecting 30 saves 150 as the new total.
    GameManager::Instance()->SaveLevelStats(level->CurrentScore(),
                                            SaturatingAdd(coinsAtStart, level->CurrentCoins()), true);
    // Set before the announcement, so listeners to the level's end already find IsLevelComplete
    // true.
    isLevelComplete = true;
    if (LevelUI::Instance()) level->RaiseOnLevelEnd();
}

} // namespace Orvane
