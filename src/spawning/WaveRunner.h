// Plays a list of waves one after another from start-up stage 4: each wave starts TimeForNextWave after
// the previous one, and several may run at once. The level's spawners build their announcements and level
// end on the same wave routine.
#pragma once
#include "platform/scene/Component.h"
#include "pools/EnemyPool.h"
#include "spawning/Wave.h"

#include <vector>

namespace Orvane {

class WaveRunner : public Engine::Component, public ISpawnerWaves {
    ENGINE_COMPONENT(WaveRunner)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    std::span<const Wave> SpawnerWaves() const override { return waves; }
    int NumberOfWavesCurrentlyInLevel() const { return numberOfWavesCurrentlyInLevel; }
    // True once every wave has been started.
    bool IsLastWaveStarted() const { return isLastWaveStarted; }
    void StartWaves();

private:
    Engine::Routine RunWaves();

    std::vector<Wave> waves;
    float startDelay = 0;
    int numberOfWavesCurrentlyInLevel = 0;
    bool isLastWaveStarted = false;
};

} // namespace Orvane
