// Renders a recipe into 16-bit stereo PCM. Runs once per clip at load time, never in a frame; the cost is
// proportional to the total sounding time of all voices.
#pragma once
#include "platform/audio/ClipRecipe.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class ClipSynthesizer {
public:
    // Interleaved stereo at `sampleRate`. A mix louder than full scale is saturated and reported once.
    static std::vector<std::int16_t> Render(const ClipRecipe& recipe, int sampleRate,
                                            std::string_view source);
};

} // namespace Engine
