/*
 * Feeds JSON recipes to ClipRecipe::Parse and checks either the voices it produces or the one log
 * line that explains a refusal. Layers become voices directly, while tracks are expanded note by
 * note, with tempo, gate, repeat and transpose already worked into each voice's start, duration
 * and frequency. Limits on length and on the number of notes are enforced during parsing, before
 * samples are rendered. The log is shared, so tests that inspect it clear it first.
 */
#include "platform/audio/ClipRecipe.h"
#include "platform/base/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using nlohmann::json;

TEST(ClipRecipe, MalformedRecipesAreRefusedWithOneLineNamingTheField) {
    struct Case {
        const char* recipe;
        const char* line;
    };
    // Each line holds the name passed to Parse, a JSON pointer and the reason; "/" stands for the
    // whole recipe. Pointers count from 0 and reach down to a string of notes, not to a note
    // inside it. That is why "C4:1 H4:1" is reported at /notes/0 with the bad note quoted, and the
    // separate string "E4" at /notes/1.
    const Case cases[] = {
        {R"({})", "Shot.json: /: a recipe needs at least one layer or note"},
        {R"({"layers":[{"wave":"sine","frequency":440,"volumee":1}]})",
         "Shot.json: /layers/0/volumee: unknown field"},
        {R"({"layers":[{"wave":"sine"}]})",
         "Shot.json: /layers/0/frequency: an oscillator needs a frequency above 0"},
        {R"({"layers":[{"wave":"pulse","frequency":440}]})",
         "Shot.json: /layers/0/wave: unknown wave \"pulse\"; one of sine, square, saw, triangle, noise"},
        {R"({"layers":[{"wave":"noise","envelope":{"sustain":2}}]})",
         "Shot.json: /layers/0/envelope/sustain: must lie between 0 and 1"},
        {R"({"layers":[{"wave":"saw","frequency":"high"}]})",
         "Shot.json: /layers/0/frequency: expected a number"},
        {R"({"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:1"]}]})",
         "Shot.json: /tempo: tracks need a tempo in beats per minute"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:1 H4:1"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"H4:1\": unknown pitch; use r or a name like C4, F#3, Bb2"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:1","E4"]}]})",
         "Shot.json: /tracks/0/notes/1: note \"E4\": expected pitch:beats, as in C4:1"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:0"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:0\": beats must be a positive number or a fraction like "
         "1/3"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:1"],"repeat":0}]})",
         "Shot.json: /tracks/0/repeat: expected a whole number from 1 to 256"},
        {R"({"tempo":120,"tracks":[{"notes":["C4:1"]}]})", "Shot.json: /tracks/0/instrument: missing"},
        {R"({"layers":{"wave":"sine"}})", "Shot.json: /layers: expected an array"},
        {R"({"loop":1,"layers":[{"wave":"noise"}]})", "Shot.json: /loop: expected true or false"},
        {R"([1,2])", "Shot.json: /: expected an object"},
    };
    for (const Case& c : cases) {
        // Without this, lines from earlier cases would add up and break the count of one.
        Log::Clear();
        EXPECT_FALSE(ClipRecipe::Parse(json::parse(c.recipe), "Shot.json").has_value()) << c.recipe;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.recipe;
        EXPECT_EQ(Log::Lines()[0], c.line);
    }
}

// A recipe asks for memory by its length: nothing beyond ten minutes is ever rendered.
TEST(ClipRecipe, AClipBeyondTenMinutesIsRefused) {
    // Each string is one second long: two one-beat notes at 120 beats per minute. Strings 0 to 599
    // fill the 600 seconds exactly, so the first note of string 600 is the one refused, during the
    // first of the 256 repeats.
    std::string manyBars = "[";
    for (int i = 0; i < 10'000; ++i)
        manyBars += std::string(i ? "," : "") + "\"C4:1 D4:1\"";
    manyBars += "]";
    struct Case {
        std::string recipe, line;
    };
    // Infinity, nan and 1e400, which is too large for a double, are refused as beat values, while
    // a finite but huge count is refused for its length. At tempo 20 a beat lasts 3 s, so a start
    // of 10000 beats lies at 30000 s; with no notes, though, the recipe counts as empty and the
    // length is not the complaint. The last case ends at 600 + 600 = 1200 s and is reported at
    // /length, although the recipe has no such field.
    const Case cases[] = {
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:2147483648"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:2147483648\": the clip would last longer than 600 seconds"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:inf"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:inf\": beats must be a positive number or a fraction like "
         "1/3"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:1e400"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:1e400\": beats must be a positive number or a fraction "
         "like "
         "1/3"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"notes":["C4:nan"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:nan\": beats must be a positive number or a fraction like "
         "1/3"},
        {R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"repeat":256,"notes":)" + manyBars + "}]}",
         "Shot.json: /tracks/0/notes/600: note \"C4:1\": the clip would last longer than 600 seconds"},
        {R"({"tempo":20,"tracks":[{"instrument":{"wave":"sine"},"start":10000,"notes":[]}]})",
         "Shot.json: /: a recipe needs at least one layer or note"},
        {R"({"tempo":20,"tracks":[{"instrument":{"wave":"sine"},"start":10000,"notes":["C4:1"]}]})",
         "Shot.json: /tracks/0/notes/0: note \"C4:1\": the clip would last longer than 600 seconds"},
        {R"({"layers":[{"wave":"sine","frequency":440,"start":600,"duration":600}]})",
         "Shot.json: /length: the clip would last longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The recipe with 10,000 strings is about 120 kB, so a failure prints just its first 120
        // characters.
        EXPECT_FALSE(ClipRecipe::Parse(json::parse(c.recipe), "Shot.json").has_value())
            << c.recipe.substr(0, 120);
        ASSERT_EQ(Log::Lines().size(), 1u) << c.recipe.substr(0, 120);
        EXPECT_EQ(Log::Lines()[0], c.line);
    }
    // Exactly ten minutes is still a clip.
    Log::Clear();
    // The limit is inclusive: 600 seconds pass and anything longer does not. Parsing makes no
    // samples, so this stays cheap.
    auto longest = ClipRecipe::Parse(
        json::parse(R"({"length":600,"layers":[{"wave":"sine","frequency":440}]})"), "Shot.json");
    ASSERT_TRUE(longest.has_value()) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    EXPECT_FLOAT_EQ(longest->LengthSeconds(), 600);
}

// Tiny notes last almost nothing, so the number of notes is bounded by itself.
TEST(ClipRecipe, TooManyNotesAreRefused) {
    // 1000 chords of five notes make 5000 notes a pass, so 100000 is used up after 20 of the 256
    // repeats. A chord lasts a millionth of a beat, or 0.5 microseconds, and all the repeats
    // together about 0.13 s, so the length limit would never catch this.
    std::string bar;
    for (int i = 0; i < 1000; ++i)
        bar += "C4+D4+E4+F4+G4:1/1000000 ";
    const std::string recipe =
        R"({"tempo":120,"tracks":[{"instrument":{"wave":"sine"},"repeat":256,"notes":[")" + bar + R"("]}]})";
    Log::Clear();
    EXPECT_FALSE(ClipRecipe::Parse(json::parse(recipe), "Shot.json").has_value());
    ASSERT_EQ(Log::Lines().size(), 1u);
    // Searches within the line, so the test does not depend on which note is named as the one too
    // many.
    EXPECT_NE(Log::Lines()[0].find("more than 100000 notes in one clip"), std::string::npos)
        << Log::Lines()[0];
}

TEST(ClipRecipe, LayersFillDefaultsAndLastReleaseSetsTheLength) {
    Log::Clear();
    auto recipe = ClipRecipe::Parse(json::parse(R"({"layers":[
        {"wave":"square","frequency":880,"sweepTo":220,"duration":0.2,"envelope":{"release":0.1}},
        {"wave":"noise","start":0.05,"duration":0.1}]})"),
                                    "Hit.json");
    ASSERT_TRUE(recipe);
    // An ASSERT, because the voices are indexed below.
    ASSERT_EQ(recipe->voices.size(), 2u);
    EXPECT_EQ(recipe->voices[0].wave, Waveform::Square);
    EXPECT_EQ(recipe->voices[0].sweepTo, 220.0f);
    EXPECT_EQ(recipe->voices[1].frequency, 0.0f); // white noise
    // The first layer ends last: 0.2 s held plus 0.1 s release. The second is held until 0.05 +
    // 0.1 = 0.15 s, and its default release does not reach past 0.3 s.
    EXPECT_FLOAT_EQ(recipe->LengthSeconds(), 0.3f);
    EXPECT_EQ(Log::Count(), 0u);
}

TEST(ClipRecipe, NotesBecomeVoicesOnTheBeat) {
    auto recipe = ClipRecipe::Parse(json::parse(R"({"tempo":120,"tracks":[
        {"instrument":{"wave":"triangle","volume":0.5},"gate":0.5,"notes":["A4:1 r:1/2 C5+E5:1/2*0.5","A3:2"]},
        {"instrument":{"wave":"sine"},"notes":["C4:1"],"repeat":3,"transpose":12}]})"),
                                    "Song.json");
    ASSERT_TRUE(recipe);
    // The first track gives four voices, A4, C5, E5 and A3, since a rest makes none and a chord
    // makes one for each pitch. The second gives one for each of its three repeats. Voices follow
    // the order of tracks, then of notes.
    ASSERT_EQ(recipe->voices.size(), 7u);
    const SynthVoice& a4 = recipe->voices[0];
    EXPECT_NEAR(a4.frequency, 440.0f, 1e-3f);
    EXPECT_EQ(a4.start, 0.0f);
    EXPECT_FLOAT_EQ(a4.duration, 0.25f); // half a 0.5 s beat held
    // C5 follows one beat of A4 and half a beat of rest, so it starts at 1.5 * 0.5 s = 0.75 s. Its
    // volume is the instrument's 0.5 times the note's own 0.5.
    const SynthVoice& c5 = recipe->voices[1];
    EXPECT_NEAR(c5.frequency, 523.251f, 1e-2f);
    EXPECT_FLOAT_EQ(c5.start, 0.75f);
    EXPECT_FLOAT_EQ(c5.volume, 0.25f);
    EXPECT_NEAR(recipe->voices[2].frequency, 659.255f, 1e-2f);
    EXPECT_FLOAT_EQ(recipe->voices[3].start, 1.0f); // second bar
    EXPECT_NEAR(recipe->voices[3].frequency, 220.0f, 1e-3f);
    // The third repeat of C4, raised 12 semitones to C5. Two one-beat passes come before it, so it
    // starts at 1.0 s.
    EXPECT_NEAR(recipe->voices[6].frequency, 523.251f, 1e-2f);
    EXPECT_FLOAT_EQ(recipe->voices[6].start, 1.0f);
    // The longest track decides: 4 beats at 120 per minute, however long the tails ring.
    EXPECT_FLOAT_EQ(recipe->LengthSeconds(), 2.0f);
}

} // namespace
} // namespace Engine
