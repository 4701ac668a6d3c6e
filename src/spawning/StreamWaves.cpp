/*
 * Names a stream's stored settings and decides in which sub-levels it plays.
 */
#include "spawning/StreamWaves.h"

#include "platform/content/Fields.h"

namespace Orvane {

void StreamWaves::Reflect(Engine::Fields& f) {
    f.Field("Waves", Waves);
    f.Field("IncreasedAmount", IncreasedAmount);
    f.Field("StartLevel", StartLevel);
    f.Field("EndLevel", EndLevel);
    f.Field("EveryNthLevel", EveryNthLevel);
}

bool StreamWaves::PlaysIn(int level) const {
    if (level < StartLevel || level > EndLevel) return false;
    if (EveryNthLevel == 0) return level == StartLevel;
    // StartLevel 2 with step 3 plays in 2, 5 and 8; step 0 has returned above, so nothing divides
    // by zero.
    return (level - StartLevel) % EveryNthLevel == 0;
}

} // namespace Orvane
