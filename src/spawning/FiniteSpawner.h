// The spawner of a finite level: its waves play once, in order, each starting TimeForNextWave seconds after
// the one before (they overlap freely). When the last enemy of the last wave leaves play the level is
// complete: the ship turns invincible, the score and coins are saved through the game manager (which opens
// the next level) and the level's end is announced. A level whose last wave brings a boss also ends when
// that boss is defeated, after a short pause.
#pragma once
#include "spawning/Spawner.h"
#include "spawning/Wave.h"

#include <vector>

namespace Orvane {

class FiniteSpawner : public Spawner<FiniteSpawner> {
    ENGINE_COMPONENT(FiniteSpawner)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    void StartLevel() override;
    void EndLevel(const EventArgs* args) override;

    std::span<const Wave> Waves() const { return waves; }
    std::span<const Wave> SpawnerWaves() const override { return waves; }
    int CoinsAtStart() const { return coinsAtStart; }
    void SetCoinsAtStart(int value) { coinsAtStart = value; }
    // A boss met its end condition: once the last wave has started, the level ends after the pause the
    // designer set (the boss's explosion plays out), whatever stragglers are still in play.
    void NotifyOfBossDefeat();
    // Set once the level has ended with its results saved.
    bool IsLevelComplete() const { return isLevelComplete; }

private:
    Engine::Routine SpawnAllWaves();
    Engine::Routine EndLevelAfterBossDefeat();

    std::vector<Wave> waves;
    int coinsAtStart = 0;
    bool isLevelComplete = false;
    float timeAfterBossDefeat = 2.5f;
    bool isEndingAfterBoss = false;
};

} // namespace Orvane
