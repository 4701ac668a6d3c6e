// Recipes synthesised on the worker thread while a device is open: a clip asked for before it is ready, a
// clip dropped (its scene left) while it waits, and the device closing while recipes are still queued.
#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynthesizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_mixer.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A cache folder of the test's own and a worker held before its first recipe, so that every clip made in a
// test is caught unready.
class ClipWorkerTest : public CachedClipsTest {
protected:
    void SetUp() override {
        CachedClipsTest::SetUp();
        AudioClip::HoldSynthesis(true);
    }
    void TearDown() override {
        AudioClip::HoldSynthesis(false);
        CachedClipsTest::TearDown();
    }
    static json Tone(double frequency, double seconds) {
        return {
            {"layers", json::array({{{"wave", "square"}, {"frequency", frequency}, {"duration", seconds}}})}};
    }
};

TEST_F(ClipWorkerTest, AClipAskedForBeforeItIsReadyKeepsTimeAndALoopSoundsOnceItIs) {
    struct Case {
        bool loop;
        int voicesOnceReady; // what the device plays after the clip is made
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.loop ? "loop" : "one-shot");
        AudioClip::HoldSynthesis(true);
        const json recipe = Tone(c.loop ? 220 : 330, 0.25);
        AudioClipRef clip = AudioClip::FromRecipe(recipe, "Test.json", "Tone");
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->IsRendered());
        EXPECT_EQ(clip->DeviceChunk(), nullptr); // the frame does not wait for the worker
        // Play depends on the length alone, known at once.
        const float length = clip->Length();
        EXPECT_FLOAT_EQ(length, static_cast<float>(Direct(recipe).size() / AudioClip::Channels) /
                                    static_cast<float>(AudioClip::SampleRate));
        AudioSource source = AudioSource::Create();
        source.SetClip(clip);
        source.SetLoop(c.loop);
        source.Play();
        AudioDevice::Update(0.4f * length);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(Mix_Playing(-1), 0);

        AudioClip::HoldSynthesis(false);
        AudioClip::FinishSynthesis();
        EXPECT_TRUE(clip->IsRendered());
        EXPECT_NE(clip->DeviceChunk(), nullptr);
        AudioDevice::Update(0.4f * length);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(Mix_Playing(-1), c.voicesOnceReady);
        // The one-shot ends once its length has passed and the loop plays on, as on a silent output.
        AudioDevice::Update(0.4f * length);
        EXPECT_EQ(source.IsPlaying(), c.loop);
        EXPECT_EQ(SamplesOf(clip), Direct(recipe));
        source.Destroy();
        Mix_HaltChannel(-1);
    }
    EXPECT_EQ(CachedFiles().size(), 2u); // what the worker made is kept for the next start
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(ClipWorkerTest, AClipDroppedBeforeTheWorkerReachesItIsNeverMade) {
    const json kept = Tone(440, 0.1);
    AudioClipRef dropped = AudioClip::FromRecipe(Tone(550, 0.1), "Test.json", "Dropped");
    AudioClipRef clip = AudioClip::FromRecipe(kept, "Test.json", "Kept");
    ASSERT_TRUE(dropped && clip);
    dropped.reset(); // the scene that loaded it was left
    AudioClip::HoldSynthesis(false);
    AudioClip::FinishSynthesis();
    EXPECT_TRUE(clip->IsRendered());
    EXPECT_EQ(CachedFiles().size(), 1u);
    EXPECT_EQ(SamplesOf(clip), Direct(kept));
}

TEST_F(ClipWorkerTest, ClosingTheDeviceWithRecipesQueuedLeavesEachToBeMadeWhereItIsRead) {
    std::vector<json> recipes;
    std::vector<AudioClipRef> clips;
    for (int i = 0; i < 4; ++i) {
        recipes.push_back(Tone(200 + 50 * i, 0.1));
        clips.push_back(AudioClip::FromRecipe(recipes.back(), "Test.json", "Tone"));
    }
    AudioClip::HoldSynthesis(false); // the worker may be amid any of them when the device goes
    AudioDevice::Close();
    AudioClip::FinishSynthesis(); // returns at once: nothing is left queued
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(SamplesOf(clips[i]), Direct(recipes[i])) << i;
    // A device opened again starts the worker again.
    ASSERT_TRUE(AudioDevice::Open(false));
    const json later = Tone(900, 0.1);
    AudioClipRef clip = AudioClip::FromRecipe(later, "Test.json", "Later");
    AudioClip::FinishSynthesis();
    EXPECT_TRUE(clip->IsRendered());
    EXPECT_NE(clip->DeviceChunk(), nullptr);
    EXPECT_EQ(SamplesOf(clip), Direct(later));
}

} // namespace
} // namespace Engine::Testing
