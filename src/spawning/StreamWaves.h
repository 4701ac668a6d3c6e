// One stream of an infinite level: a list of waves that plays in a schedule of sub-levels and may grow
// each time it plays again.
#pragma once
#include "spawning/Wave.h"

#include <vector>

namespace Orvane {

class StreamWaves {
public:
    void Reflect(Engine::Fields& f);
    // Whether the stream belongs to sub-level `level`: in range and on its every-Nth schedule
    // (0: only at its start, negative steps: at every level in range).
    bool PlaysIn(int level) const;

    std::vector<Wave> Waves;
    float IncreasedAmount = 0;
    int StartLevel = 1;
    int EndLevel = 0;
    int EveryNthLevel = 1;
    int HowManyTimesSpawned = 0;
};

} // namespace Orvane
