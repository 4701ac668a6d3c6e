/*
 * Exposes a wave entry's description and follow-up delay as named fields.
 */
#include "spawning/Wave.h"

#include "platform/content/Fields.h"

namespace Orvane {

void Wave::Reflect(Engine::Fields& f) {
    f.Field("waveData", waveData);
    f.Field("TimeForNextWave", TimeForNextWave);
}

} // namespace Orvane
