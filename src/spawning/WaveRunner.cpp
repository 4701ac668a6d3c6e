/*
 * Walks the wave list in one coroutine that starts a separate routine for each wave, so a wave
 * still launching does not hold up the next. Those routines share one counter by reference.
 */
#include "spawning/WaveRunner.h"

#include "core/Initializer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "spawning/WaveDataTools.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WaveRunner);

void WaveRunner::Reflect(Engine::Fields& f) {
    f.Field("waves", waves);
    f.Field("startDelay", startDelay);
}

void WaveRunner::Awake() {
    Initializer::Register<&WaveRunner::StartWaves>(this, 4);
}

void WaveRunner::StartWaves() {
    StartRoutine(RunWaves());
}

Engine::Routine WaveRunner::RunWaves() {
    if (startDelay > 0) co_await Engine::WaitForSeconds(startDelay);
    for (const Wave& wave : waves) {
        StartRoutine(WaveDataTools::SpawnWavesByType(wave.waveData, numberOfWavesCurrentlyInLevel));
        co_await Engine::WaitForSeconds(wave.TimeForNextWave);
    }
    // Reached after the last wave's own TimeForNextWave has passed too.
    isLastWaveStarted = true;
}

} // namespace Orvane
