// Decibel and linear gain conversions shared by the mixer and the sources.
// -80 dB is the floor a mixer fader reaches; at or below it a group is silent, not merely quiet.
#pragma once
#include <cmath>

namespace Engine {

constexpr float SilenceDecibels = -80.0f;

inline float DecibelsToGain(float decibels) {
    if (!(decibels > SilenceDecibels)) return 0.0f; // also catches NaN
    return std::pow(10.0f, decibels / 20.0f);
}

inline float GainToDecibels(float gain) {
    if (!(gain > 0.0001f)) return SilenceDecibels;
    return 20.0f * std::log10(gain);
}

} // namespace Engine
