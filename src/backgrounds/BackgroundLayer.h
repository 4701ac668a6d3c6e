// One layer of the scrolling background: its images in play order, its speed and depth, and where it stands
// in its sequence while the level runs.
#pragma once
#include "platform/scene/GameObject.h"
#include "pools/GoCount.h"

#include <span>
#include <string>
#include <vector>

namespace Orvane {

// What a layer does once its sequence is used up.
enum class SequenceEndOptions {
    LoopSequence = 0,
    LoopFinalImage = 1,
    StopAtFinalImage = 2,
    FinishSequence = 3
};
std::span<const char* const> EnumNames(SequenceEndOptions);

class BackgroundLayer {
public:
    void Reflect(Engine::Fields& f);

    // Designer-set.
    std::string LayerName;
    std::vector<GoCount> Backgrounds;
    float Speed = 0;
    SequenceEndOptions AfterSequenceEnds = SequenceEndOptions::LoopSequence;
    int DepthIndex = 0;

    // Built at start-up.
    int CurrentSequenceIndex = 0;
    Engine::Ref<Engine::GameObject> PoolTransform;
    Engine::Ref<Engine::GameObject> TreadmillTransform;
    Engine::Ref<Engine::GameObject> LastBackground;
    int StopAtFinalImageCounter = 0;
    bool CanContinueSpawning = true;
    std::vector<std::string> BackgroundsSequence;
};

} // namespace Orvane
