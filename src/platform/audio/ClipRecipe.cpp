/*
 * Turns a sound recipe in JSON into a ClipRecipe, or into one log line naming the first fault.
 * Parse calls ReadRecipe, which reads the settings, then the layers, then the tracks, and each
 * layer or note ends up as a SynthVoice in the same list. ReadTrack sends its bars through
 * ReadBar, carrying a running beat that becomes start times in seconds. The nested readers throw
 * RecipeError with a JSON pointer built up on the way down, and Parse catches it. The length is
 * checked last, since it may come from the tracks or the voices.
 */
#include "platform/audio/ClipRecipe.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
namespace {

using nlohmann::json;

// Carries the first fault out of the nested readers; it never leaves Parse.
struct RecipeError {
    // Path of the faulty value, as in /tracks/0/notes/2; a fault in the recipe as a whole is given
    // as a bare slash.
    std::string pointer;
    std::string reason;
};

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Adds one step to a JSON pointer. The root is the empty string, so the key tempo under it gives
// /tempo.
std::string Child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + std::string(key);
}

// Doubles as the type check for objects, so callers run it before they look anything up in the
// same object. Without it a misspelt optional field would quietly fall back to its default.
void RejectUnknown(const json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> known) {
    if (!object.is_object()) throw RecipeError{pointer.empty() ? "/" : pointer, "expected an object"};
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            throw RecipeError{Child(pointer, item.key()), "unknown field"};
    }
}

// A missing key returns the fallback unchecked. A key that is present with the wrong type or range
// throws; values are not clamped.
float ReadFloat(const json& object, const std::string& pointer, const char* key, float fallback, float min,
                float max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw RecipeError{Child(pointer, key), "expected a number"};
    double v = it->get<double>();
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(v >= min && v <= max))
        throw RecipeError{Child(pointer, key), "must lie between " + Number(min) + " and " + Number(max)};
    return static_cast<float>(v);
}

Waveform ReadWave(const json& object, const std::string& pointer) {
    auto it = object.find("wave");
    if (it == object.end())
        throw RecipeError{Child(pointer, "wave"), "missing; one of sine, square, saw, triangle, noise"};
    if (!it->is_string()) throw RecipeError{Child(pointer, "wave"), "expected a string"};
    // Borrows the string held in the JSON value instead of copying it. The type check above has to
    // come first, because get_ref throws on any other type.
    const std::string& w = it->get_ref<const std::string&>();
    if (w == "sine") return Waveform::Sine;
    if (w == "square") return Waveform::Square;
    if (w == "saw") return Waveform::Saw;
    if (w == "triangle") return Waveform::Triangle;
    if (w == "noise") return Waveform::Noise;
    throw RecipeError{Child(pointer, "wave"),
                      "unknown wave \"" + w + "\"; one of sine, square, saw, triangle, noise"};
}

// Overwrites only what the recipe gives: an envelope with just a sustain of 0.5 keeps the attack
// of 0.005 and release of 0.05 that Envelope starts with.
void ReadEnvelope(const json& object, const std::string& pointer, Envelope& env) {
    auto it = object.find("envelope");
    if (it == object.end()) return;
    std::string p = Child(pointer, "envelope");
    RejectUnknown(*it, p, {"attack", "decay", "sustain", "release"});
    env.attack = ReadFloat(*it, p, "attack", env.attack, 0, 10);
    env.decay = ReadFloat(*it, p, "decay", env.decay, 0, 10);
    env.sustain = ReadFloat(*it, p, "sustain", env.sustain, 0, 1);
    env.release = ReadFloat(*it, p, "release", env.release, 0, 10);
}

// The fields a layer and a track's instrument share.
void ReadTimbre(const json& object, const std::string& pointer, SynthVoice& v) {
    // The one field here without a default. ReadLayer also needs it set before it can decide
    // whether a frequency is required.
    v.wave = ReadWave(object, pointer);
    v.duty = ReadFloat(object, pointer, "duty", v.duty, 0.01f, 0.99f);
    v.volume = ReadFloat(object, pointer, "volume", v.volume, 0, 4);
    v.pan = ReadFloat(object, pointer, "pan", v.pan, -1, 1);
    v.lowpass = ReadFloat(object, pointer, "lowpass", 0, 0, 20000);
    v.lowpassTo = ReadFloat(object, pointer, "lowpassTo", 0, 0, 20000);
    auto vib = object.find("vibrato");
    if (vib != object.end()) {
        std::string p = Child(pointer, "vibrato");
        RejectUnknown(*vib, p, {"rate", "depth"});
        v.vibratoRate = ReadFloat(*vib, p, "rate", 0, 0, 50);
        v.vibratoDepth = ReadFloat(*vib, p, "depth", 0, 0, 12);
    }
    auto seed = object.find("seed");
    if (seed != object.end()) {
        // Negative numbers and fractions both fail this test.
        if (!seed->is_number_unsigned()) throw RecipeError{Child(pointer, "seed"), "expected a whole number"};
        v.seed = seed->get<std::uint32_t>();
    }
    ReadEnvelope(object, pointer, v.envelope);
}

SynthVoice ReadLayer(const json& object, const std::string& pointer) {
    RejectUnknown(object, pointer,
                  {"wave", "frequency", "sweepTo", "duty", "start", "duration", "volume", "pan", "lowpass",
                   "lowpassTo", "vibrato", "envelope", "seed"});
    SynthVoice v;
    ReadTimbre(object, pointer, v);
    v.frequency = ReadFloat(object, pointer, "frequency", 0, 0, 20000);
    // Noise may leave the frequency at 0, which the synthesizer renders as a fresh random value
    // per sample.
    if (v.wave != Waveform::Noise && v.frequency <= 0)
        throw RecipeError{Child(pointer, "frequency"), "an oscillator needs a frequency above 0"};
    v.sweepTo = ReadFloat(object, pointer, "sweepTo", 0, 0, 20000);
    v.start = ReadFloat(object, pointer, "start", 0, 0, 600);
    v.duration = ReadFloat(object, pointer, "duration", v.duration, 0, 600);
    return v;
}

// "C4", "F#3", "Bb5"; returns the MIDI note number or -1.
int ParsePitch(std::string_view s) {
    // Semitones above C, because octave numbers change at C and not at A: A4 and B4 lie 9 and 11
    // above C4.
    static constexpr int offsets[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // The length test also makes the read of the second character below valid.
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
    int semitone = offsets[s[0] - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') {
        ++semitone;
        ++i;
    } else if (s[i] == 'b') {
        --semitone;
        ++i;
    }
    bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain, so C, C# and C10 are all refused. The length is compared
    // first, which keeps the index within the text.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return -1;
    int octave = (s[i] - '0') * (negative ? -1 : 1);
    // C4 gives 12 * 5 + 0 = 60, and Bb5 gives 12 * 6 + 11 - 1 = 82. The lowest accepted note, C-1,
    // is 0, so -1 stays free as the error mark.
    return 12 * (octave + 1) + semitone;
}

// "1", "0.5", "1/3"; returns a negative number when malformed.
double ParseBeats(std::string_view s) {
    // strtod needs a terminated string, which a string_view doesn't promise.
    std::string text(s);
    char* end = nullptr;
    double a = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return -1;
    // For 1/3 the first number stops at the slash, and the second strtod moves end past the 3, so
    // the final test sees the end of the text.
    if (*end == '/') {
        const char* denominatorStart = end + 1;
        double b = std::strtod(denominatorStart, &end);
        if (end == denominatorStart || b <= 0) return -1;
        a /= b;
    }
    // Trailing text, zero, negative numbers, infinity and NaN all end up as -1.
    return *end == '\0' && a > 0 && std::isfinite(a) ? a : -1;
}

// What stays fixed while a track's bars are read; only the beat cursor and the voice list change
// from bar to bar.
struct TrackContext {
    SynthVoice instrument;
    float bend = 0;
    float gate = 0.9f;
    int transpose = 0;
    float secondsPerBeat = 0.5f;
};

// Expands one bar string ("C4:1 E4+G4:1/2*0.7 r:1") into voices, advancing the beat cursor.
void ReadBar(std::string_view bar, const std::string& pointer, const TrackContext& track, double& beat,
             std::vector<SynthVoice>& out) {
    std::size_t pos = 0;
    while (pos < bar.size()) {
        if (bar[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = bar.find(' ', pos);
        if (end == std::string_view::npos) end = bar.size();
        std::string_view token = bar.substr(pos, end - pos);
        pos = end;
        // Always throws, so the code after each check can rely on it having passed.
        auto fail = [&](const std::string& why) {
            throw RecipeError{pointer, "note \"" + std::string(token) + "\": " + why};
        };
        std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) fail("expected pitch:beats, as in C4:1");
        std::string_view pitches = token.substr(0, colon);
        std::string_view rest = token.substr(colon + 1);
        float velocity = 1.0f;
        // The velocity is cut off before the beats are parsed, since ParseBeats refuses trailing
        // text: 1/2*0.7 leaves 1/2.
        std::size_t star = rest.find('*');
        if (star != std::string_view::npos) {
            std::string v(rest.substr(star + 1));
            char* e = nullptr;
            velocity = std::strtof(v.c_str(), &e);
            // Refuses an empty number, trailing text and, through the negated range, NaN.
            if (e == v.c_str() || *e != '\0' || !(velocity >= 0 && velocity <= 4))
                fail("velocity must be 0 to 4");
            rest = rest.substr(0, star);
        }
        double beats = ParseBeats(rest);
        if (beats <= 0) fail("beats must be a positive number or a fraction like 1/3");
        // A rest stores no voice and only moves the beat on.
        if (pitches != "r") {
            std::size_t p = 0;
            // Runs once more when p equals the size, so an empty pitch or a trailing plus, as in
            // C4+, reaches ParsePitch as an empty name and is refused.
            while (p <= pitches.size()) {
                std::size_t plus = pitches.find('+', p);
                if (plus == std::string_view::npos) plus = pitches.size();
                int midi = ParsePitch(pitches.substr(p, plus - p));
                // Tested before transposing: -1 marks an error here, while a transposed note may
                // go below 0 and still have a valid frequency.
                if (midi < 0) fail("unknown pitch; use r or a name like C4, F#3, Bb2");
                midi += track.transpose;
                SynthVoice v = track.instrument;
                // Note 69 is A4 at 440 Hz and 12 semitones double it, so C4, note 60, comes to
                // about 261.6 Hz.
                v.frequency = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
                if (v.wave == Waveform::Noise) v.frequency *= 32.0f; // higher notes, brighter noise
                // Taken from the final frequency, after the noise scaling, so a bend of 12 is an
                // octave up for any wave.
                if (track.bend != 0) v.sweepTo = v.frequency * std::pow(2.0f, track.bend / 12.0f);
                v.start = static_cast<float>(beat * track.secondsPerBeat);
                // The gate shortens the held part but not the beat: at 0.5 seconds per beat and a
                // gate of 0.9, a one-beat note is held for 0.45 seconds.
                v.duration = static_cast<float>(beats * track.secondsPerBeat * track.gate);
                v.volume *= velocity;
                out.push_back(v);
                p = plus + 1;
            }
        }
        // Moved only after the whole chord, so its notes share one start time.
        beat += beats;
        // Checked as the notes are read, so a huge note or bar list is refused before it is stored.
        if (beat * track.secondsPerBeat > ClipRecipe::MaxSeconds)
            fail("the clip would last longer than " +
                 std::to_string(static_cast<int>(ClipRecipe::MaxSeconds)) + " seconds");
        // The list is shared, so layers and earlier tracks count towards the limit too.
        if (out.size() > ClipRecipe::MaxVoices)
            fail("more than " + std::to_string(ClipRecipe::MaxVoices) + " notes in one clip");
    }
}

// Returns the beat at which the track ends.
double ReadTrack(const json& object, const std::string& pointer, float secondsPerBeat,
                 std::vector<SynthVoice>& out) {
    RejectUnknown(object, pointer, {"instrument", "notes", "repeat", "gate", "transpose", "volume", "start"});
    TrackContext track;
    track.secondsPerBeat = secondsPerBeat;
    auto inst = object.find("instrument");
    if (inst == object.end()) throw RecipeError{Child(pointer, "instrument"), "missing"};
    std::string ip = Child(pointer, "instrument");
    RejectUnknown(
        *inst, ip,
        {"wave", "duty", "volume", "pan", "lowpass", "lowpassTo", "vibrato", "envelope", "seed", "bend"});
    ReadTimbre(*inst, ip, track.instrument);
    track.bend = ReadFloat(*inst, ip, "bend", 0, -48, 48);
    track.gate = ReadFloat(object, pointer, "gate", track.gate, 0.05f, 1);
    track.transpose = static_cast<int>(ReadFloat(object, pointer, "transpose", 0, -48, 48));
    // The track's volume multiplies the instrument's, and ReadBar multiplies each note's velocity
    // on top: 0.5 * 0.8 * 0.5 gives 0.2.
    track.instrument.volume *= ReadFloat(object, pointer, "volume", 1, 0, 4);
    // Counted in beats, unlike a layer's start, which is in seconds.
    double beat = ReadFloat(object, pointer, "start", 0, 0, 10000);
    auto repeatIt = object.find("repeat");
    int repeat = 1;
    if (repeatIt != object.end()) {
        if (!repeatIt->is_number_integer() || repeatIt->get<int>() < 1 || repeatIt->get<int>() > 256)
            throw RecipeError{Child(pointer, "repeat"), "expected a whole number from 1 to 256"};
        repeat = repeatIt->get<int>();
    }
    auto notes = object.find("notes");
    std::string np = Child(pointer, "notes");
    if (notes == object.end()) throw RecipeError{np, "missing"};
    if (!notes->is_array()) throw RecipeError{np, "expected an array of bars"};
    // Bars are read again on each repeat while the beat runs on, so every pass gets its own start
    // times: four beats repeated three times end at beat 12.
    for (int r = 0; r < repeat; ++r) {
        for (std::size_t i = 0; i < notes->size(); ++i) {
            const json& bar = (*notes)[i];
            std::string bp = np + "/" + std::to_string(i);
            if (!bar.is_string()) throw RecipeError{bp, "expected a string of notes"};
            ReadBar(bar.get_ref<const std::string&>(), bp, track, beat, out);
        }
    }
    return beat;
}

ClipRecipe ReadRecipe(const json& root) {
    RejectUnknown(root, "", {"layers", "tempo", "tracks", "length", "loop", "peak", "gain", "echo"});
    ClipRecipe recipe;
    recipe.length = ReadFloat(root, "", "length", 0, 0, 600);
    recipe.peak = ReadFloat(root, "", "peak", 0, 0, 1);
    recipe.gain = ReadFloat(root, "", "gain", 1, 0, 16);
    if (auto it = root.find("loop"); it != root.end()) {
        if (!it->is_boolean()) throw RecipeError{"/loop", "expected true or false"};
        recipe.loop = it->get<bool>();
    }
    if (auto it = root.find("echo"); it != root.end()) {
        RejectUnknown(*it, "/echo", {"delay", "feedback", "mix"});
        recipe.echo.delay = ReadFloat(*it, "/echo", "delay", 0, 0, 5);
        recipe.echo.feedback = ReadFloat(*it, "/echo", "feedback", 0, 0, 0.95f);
        recipe.echo.mix = ReadFloat(*it, "/echo", "mix", 0, 0, 1);
    }
    if (auto it = root.find("layers"); it != root.end()) {
        if (!it->is_array()) throw RecipeError{"/layers", "expected an array"};
        for (std::size_t i = 0; i < it->size(); ++i)
            recipe.voices.push_back(ReadLayer((*it)[i], "/layers/" + std::to_string(i)));
    }
    if (auto it = root.find("tracks"); it != root.end()) {
        if (!it->is_array()) throw RecipeError{"/tracks", "expected an array"};
        // Checked here because ReadFloat would otherwise fall back to 120 without a word.
        if (root.find("tempo") == root.end())
            throw RecipeError{"/tempo", "tracks need a tempo in beats per minute"};
        float secondsPerBeat = 60.0f / ReadFloat(root, "", "tempo", 120, 20, 2000);
        // The longest track sets the length: at tempo 120, tracks ending at beats 16 and 12 give
        // 16 * 0.5 = 8 seconds.
        double lastBeat = 0;
        for (std::size_t i = 0; i < it->size(); ++i)
            lastBeat = std::max(
                lastBeat, ReadTrack((*it)[i], "/tracks/" + std::to_string(i), secondsPerBeat, recipe.voices));
        // A loop lasts exactly its bars, however long the last release rings.
        if (recipe.length == 0) recipe.length = static_cast<float>(lastBeat * secondsPerBeat);
    } else if (root.find("tempo") != root.end()) {
        // Nothing uses the tempo without tracks, but a bad value is still reported.
        ReadFloat(root, "", "tempo", 120, 20, 2000);
    }
    if (recipe.voices.empty()) throw RecipeError{"/", "a recipe needs at least one layer or note"};
    if (recipe.LengthSeconds() <= 0) throw RecipeError{"/length", "the clip would last no time at all"};
    // Layers can get this far with too long a clip: a start of 600 and a duration of 600 each pass
    // their own range but end past the limit.
    if (!(recipe.LengthSeconds() <= ClipRecipe::MaxSeconds))
        throw RecipeError{"/length", "the clip would last longer than " +
                                         std::to_string(static_cast<int>(ClipRecipe::MaxSeconds)) +
                                         " seconds"};
    return recipe;
}

} // namespace

// A set length wins even if voices ring past it. Otherwise the latest end counts, release
// included, and a recipe without voices gives 0.
float ClipRecipe::LengthSeconds() const {
    if (length > 0) return length;
    float end = 0;
    for (const SynthVoice& v : voices)
        end = std::max(end, v.End());
    return end;
}

// Catches recipe faults and JSON library errors and turns both into a log line and an empty
// result; other exceptions, such as running out of memory, pass through.
std::optional<ClipRecipe> ClipRecipe::Parse(const nlohmann::json& recipe, std::string_view source) {
    try {
        return ReadRecipe(recipe);
    } catch (const RecipeError& e) {
        Log::Write(std::string(source) + ": " + e.pointer + ": " + e.reason);
    } catch (const nlohmann::json::exception& e) {
        Log::Write(std::string(source) + ": /: " + e.what());
    }
    return std::nullopt;
}

} // namespace Engine
