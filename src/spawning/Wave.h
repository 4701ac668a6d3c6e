// One entry of a level's wave list: a description and the delay before the next wave starts.
#pragma once
#include "platform/content/Assets.h"
#include "spawning/WaveData.h"

namespace Orvane {

class Wave {
public:
    Wave() = default;
    Wave(Engine::DataRef<WaveData> data, float timeForNextWave)
        : waveData(std::move(data)), TimeForNextWave(timeForNextWave) {}
    void Reflect(Engine::Fields& f);

    Engine::DataRef<WaveData> waveData;
    float TimeForNextWave = 0;
};

} // namespace Orvane
