/*
 * Renders small recipes and measures the resulting 16-bit stereo samples: length, peak, pitch,
 * loop tails, saturation and repeatability. Most tests go through Make and AudioClip; the sweep
 * test calls the parser and ClipSynthesizer::Render itself. The last test ties both routes
 * together by requiring identical samples from each. Times become frame numbers at 44100 per
 * second, and each frame holds two samples.
 */
#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Engine {
namespace {

using nlohmann::json;

AudioClipRef Make(const char* recipe) {
    return AudioClip::FromRecipe(json::parse(recipe), "Test.json", "Test");
}

// Returns the loudest sample of either channel as a fraction of full scale. The end frame is
// exclusive, and a range past the end of the clip is cut short. Widening to int gives -32768 a
// positive counterpart, which 16 bits cannot hold.
float PeakOf(const AudioClip& clip, std::size_t fromFrame, std::size_t toFrame) {
    int loudest = 0;
    auto s = clip.Samples();
    for (std::size_t i = fromFrame * 2; i < toFrame * 2 && i < s.size(); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
    return loudest / 32767.0f;
}

TEST(ClipSynthesizer, LengthAndPeakFollowTheRecipe) {
    Log::Clear();
    auto clip = Make(R"({"peak":0.5,"layers":[{"wave":"sine","frequency":441,"duration":0.2,
                         "envelope":{"attack":0,"release":0.1}}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 13230u); // 0.3 s at 44100
    EXPECT_NEAR(clip->Length(), 0.3f, 1e-6f);
    EXPECT_NEAR(clip->Peak(), 0.5f, 1e-3f);
    // Held part at full level, release fading out, and nothing after it.
    EXPECT_NEAR(PeakOf(*clip, 0, 8820), 0.5f, 1e-3f);
    // The release runs from frame 8820 to 13230, so its middle is 11025, where half of 0.5
    // remains. At 441 Hz a cycle lasts 100 frames, so this window of 200 is sure to contain a
    // crest.
    EXPECT_NEAR(PeakOf(*clip, 10925, 11125), 0.25f, 0.015f); // half-way down the release
    // 200 of the 4410 release frames are left here, so the level is at most 0.5 * 200 / 4410,
    // about 0.023.
    EXPECT_LT(PeakOf(*clip, 13030, 13230), 0.025f);
    EXPECT_EQ(Log::Count(), 0u);
}

TEST(ClipSynthesizer, OscillatorSoundsAtItsFrequency) {
    auto clip = Make(R"({"layers":[{"wave":"square","frequency":441,"duration":1,"volume":0.3,
                         "envelope":{"attack":0,"release":0}}]})");
    ASSERT_TRUE(clip);
    auto s = clip->Samples();
    int crossings = 0;
    // Steps by two to compare neighbouring samples of one channel; mixing the channels would spoil
    // the count.
    for (std::size_t i = 2; i < s.size(); i += 2)
        crossings += (s[i - 2] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings, 882, 2); // two per cycle
    EXPECT_LE(clip->Peak(), 0.36f); // band-limiting overshoots a little, never far
}

TEST(ClipSynthesizer, SweepEndsAtItsTargetPitch) {
    ClipRecipe recipe =
        *ClipRecipe::Parse(json::parse(R"({"layers":[{"wave":"sine","frequency":2000,"sweepTo":200,
                        "duration":1,"envelope":{"attack":0,"release":0}}]})"),
                           "Sweep.json");
    auto pcm = ClipSynthesizer::Render(recipe, 44100, "Sweep.json");
    // Average frequency over a range of frames: sign changes divided by two give cycles, and
    // dividing by the range's length in seconds gives hertz.
    auto count = [&](std::size_t from, std::size_t to) {
        int c = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            c += (pcm[(i - 1) * 2] < 0) != (pcm[i * 2] < 0);
        return c / 2.0 / ((to - from) / 44100.0);
    };
    EXPECT_GT(count(0, 2205), 1500);           // the first 50 ms sit near 2 kHz
    // The pitch is still falling towards 200 Hz inside this window, so the expected average lies a
    // little above it.
    EXPECT_NEAR(count(41895, 44100), 210, 25); // the last 50 ms near 200 Hz
}

TEST(ClipSynthesizer, LoopWrapsTailsToTheStart) {
    // The placeholder takes the loop flag, so the two recipes differ in nothing else. The note is
    // held until 1.0 s, exactly the clip's length, which leaves its whole 0.2 s release to be
    // wrapped or cut.
    const char* tail =
        R"({"length":1,"loop":%s,"layers":[{"wave":"sine","frequency":440,"start":0.9,"duration":0.1,
                          "envelope":{"attack":0,"release":0.2}}]})";
    char looped[512], cut[512];
    std::snprintf(looped, sizeof looped, tail, "true");
    std::snprintf(cut, sizeof cut, tail, "false");
    auto a = Make(looped), b = Make(cut);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FrameCount(), 44100u);
    EXPECT_GT(PeakOf(*a, 0, 4410), 0.1f);
    // Nothing sounds before 0.9 s in the clip that does not loop, so its first 0.1 s must be
    // exactly zero.
    EXPECT_EQ(PeakOf(*b, 0, 4410), 0.0f);
}

TEST(ClipSynthesizer, MixAboveFullScaleIsSaturatedAndReported) {
    Log::Clear();
    // Two identical squares in phase add up to about twice full scale.
    auto clip = Make(R"({"layers":[{"wave":"square","frequency":100,"volume":1,"duration":0.1},
                                   {"wave":"square","frequency":100,"volume":1,"duration":0.1}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Peak(), 1.0f);
    ASSERT_EQ(Log::Lines().size(), 1u);
    // Finding the text at position 0 means the line starts with it; the decimals of the peak are
    // left open.
    EXPECT_EQ(Log::Lines()[0].rfind("Test.json: /: the mix peaks at 2.", 0), 0u) << Log::Lines()[0];
}

TEST(ClipSynthesizer, NoiseIsTheSameOnEveryLoad) {
    const char* recipe = R"({"layers":[{"wave":"noise","duration":0.05,"seed":7}]})";
    auto a = Make(recipe), b = Make(recipe);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
    // Rules out two silent clips, which would also compare equal.
    EXPECT_GT(a->Peak(), 0.2f);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Without a device nothing is synthesised at load; the length is known at once and the samples, made on
// the first read, are those of a clip rendered at load.
TEST(ClipSynthesizer, AClipLoadedWithoutADeviceRendersOnFirstReadWithTheLengthItWillHave) {
    // Three ways a length comes about: from the end of a release, from an explicit length that
    // outlasts the sound, and from layers followed by an echo.
    const char* recipes[] = {
        R"({"layers":[{"wave":"sine","frequency":441,"duration":0.2,"envelope":{"attack":0,"release":0.1}}]})",
        R"({"length":0.37,"layers":[{"wave":"square","frequency":300,"duration":0.05}]})",
        R"({"layers":[{"wave":"noise","duration":0.013,"start":0.004},{"wave":"saw","frequency":90,"duration":0.1}],
            "echo":{"delay":0.03,"mix":0.4}})",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        Log::Clear();
        json recipe = json::parse(text);
        auto clip = AudioClip::FromRecipe(recipe, "Test.json", "Test");
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->IsRendered());
        // Has to be read before Samples(), which triggers the rendering; otherwise the check below
        // would not test the length announced in advance.
        const float length = clip->Length();
        std::optional<ClipRecipe> parsed = ClipRecipe::Parse(recipe, "Test.json");
        ASSERT_TRUE(parsed);
        std::vector<std::int16_t> direct =
            ClipSynthesizer::Render(*parsed, AudioClip::SampleRate, "Test.json");
        auto samples = clip->Samples();
        EXPECT_TRUE(clip->IsRendered());
        EXPECT_EQ(std::vector<std::int16_t>(samples.begin(), samples.end()), direct);
        EXPECT_EQ(length, static_cast<float>(clip->FrameCount()) / AudioClip::SampleRate);
        EXPECT_EQ(Log::Count(), 0u);
    }
}

} // namespace
} // namespace Engine
