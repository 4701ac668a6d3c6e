// A synthesised sound described as data: layers of oscillators or noise, each shaped by an ADSR envelope,
// an optional pitch sweep, vibrato and a low-pass filter, plus note tracks that a tempo turns into more
// layers, so a music loop is written as bars of notes. Parsing is strict: any unknown field, wrong type or
// bad note is reported as one line "file: /json/pointer: reason" and the recipe is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
};

// One sounding layer; a note of a track becomes one of these.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float frequency = 0;    // Hz; for noise the sample-and-hold rate, 0 meaning white noise
    float sweepTo = 0;      // Hz reached at the end of the held part; 0 keeps the pitch
    float duty = 0.5f;      // square waves only
    float start = 0;        // seconds into the clip
    float duration = 0.1f;  // seconds the key is held; the release follows
    float volume = 0.5f;    // linear amplitude
    float pan = 0;          // -1 left .. 1 right
    float lowpass = 0;      // cut-off in Hz; 0 leaves the layer unfiltered
    float lowpassTo = 0;    // cut-off reached at the end of the layer; 0 keeps it
    float vibratoRate = 0;  // Hz
    float vibratoDepth = 0; // semitones
    Envelope envelope;
    std::uint32_t seed = 1;

    float End() const { return start + duration + envelope.release; }
};

struct Echo {
    float delay = 0; // seconds; 0 is no echo
    float feedback = 0;
    float mix = 0;
};

struct ClipRecipe {
    // Bounds on what a recipe may ask for: ten minutes of sound, and notes enough for any song.
    static constexpr float MaxSeconds = 600;
    static constexpr std::size_t MaxVoices = 100'000;

    std::vector<SynthVoice> voices;
    float length = 0;  // seconds; 0 lets the last voice decide
    bool loop = false; // tails past the end wrap to the start, so the clip repeats seamlessly
    float peak = 0;    // when set, the mix is scaled so its loudest sample reaches this level
    float gain = 1;
    Echo echo;

    // Null and one log line when the recipe is malformed.
    static std::optional<ClipRecipe> Parse(const nlohmann::json& recipe, std::string_view source);
    float LengthSeconds() const;
};

} // namespace Engine
