/*
 * Exercises decibel conversion first, then mixer loading, group levels and error reports. Most
 * mixer tests load the shipped MasterMixer by resource name, set exposed parameters with SetFloat,
 * and read the effect back through GetFloat or a group's Gain. Levels live in the loaded mixer and
 * survive a second load, so tests depend on the fixture closing the audio service between them to
 * start again at 0 dB. The last test instead writes broken JSON to a temporary file and compares
 * the log line that Load leaves.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "support/LogCheck.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Engine::Testing {
namespace {

TEST(Decibels, ConvertToLinearGain) {
    struct Case {
        float decibels, gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and -79.9 dB gives about 0.000101. At -80 dB the
    // formula would give 0.0001, but the floor counts as silence; the 1e-5 tolerance is tight
    // enough to tell the two apart.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2},
                   Case{-79.9f, 0.000101f}, Case{-80, 0}, Case{-120, 0}}) {
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
    }
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    // Zero gain has no finite logarithm, so the conversion must return the floor constant exactly.
    EXPECT_EQ(GainToDecibels(0), SilenceDecibels);
}

class MixerTest : public HeadlessAudio {
protected:
    AudioMixer* LoadMaster() {
        return AudioMixer::LoadResource(ContentDir() + "/resources", "Audio/Mixers/MasterMixer");
    }
};

TEST_F(MixerTest, ShippedMasterMixerHasTheThreeGroupsUnderMaster) {
    AudioMixer* mixer = LoadMaster();
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(mixer->Groups().size(), 3u);
    AudioMixerGroup master = mixer->FindGroup("Master"), music = mixer->FindGroup("Music"),
                    sfx = mixer->FindGroup("SFX");
    ASSERT_TRUE(master && music && sfx);
    EXPECT_FALSE(master.Parent());
    EXPECT_EQ(music.Parent(), master);
    EXPECT_EQ(sfx.Parent(), master);
    EXPECT_EQ(sfx.Mixer(), mixer);
    for (const char* param : {"MasterVol", "MusicVol", "SFXVol"}) {
        // Starts at a value no group has, so the zero below proves that GetFloat wrote it.
        float value = -1;
        EXPECT_TRUE(mixer->GetFloat(param, value)) << param;
        EXPECT_EQ(value, 0.0f) << param;
    }
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(MixerTest, GroupGainMultipliesItsParentsAndIsClampedToTheFaderRange) {
    AudioMixer* mixer = LoadMaster();
    ASSERT_NE(mixer, nullptr);
    // -6.0206 dB is a gain of 0.5 and -20 dB is 0.1. SFX therefore ends at 0.5 * 0.1 = 0.05, while
    // Music, still at 0 dB, simply takes over its parent's 0.5.
    ASSERT_TRUE(mixer->SetFloat("MasterVol", -6.0206f));
    ASSERT_TRUE(mixer->SetFloat("SFXVol", -20));
    EXPECT_NEAR(mixer->FindGroup("Master").Gain(), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer->FindGroup("Music").Gain(), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer->FindGroup("SFX").Gain(), 0.05f, 1e-5f);

    // A parent at the floor has gain exactly 0, which silences its children whatever their own
    // level is.
    mixer->SetFloat("MasterVol", -80);
    EXPECT_EQ(mixer->FindGroup("SFX").Gain(), 0.0f);
    // The clamp applies to the stored level and not just to the gain: -500 reads back as -80.
    mixer->SetFloat("MasterVol", -500);
    float value = 0;
    mixer->GetFloat("MasterVol", value);
    EXPECT_EQ(value, -80.0f);
    // SFX kept its own -20 dB while its parent was silent, so raising the parent brings back 0.1
    // without setting SFX again.
    mixer->SetFloat("MasterVol", 0);
    EXPECT_NEAR(mixer->FindGroup("SFX").Gain(), 0.1f, 1e-5f);
}

TEST_F(MixerTest, LoadingAgainReturnsTheSameMixerWithItsLevels) {
    AudioMixer* first = LoadMaster();
    ASSERT_NE(first, nullptr);
    first->SetFloat("MusicVol", -12);
    AudioMixer* second = LoadMaster();
    EXPECT_EQ(first, second);
    float value = 0;
    second->GetFloat("MusicVol", value);
    EXPECT_EQ(value, -12.0f);
}

TEST_F(MixerTest, ClosingTheServiceEmptiesGroupHandles) {
    // The handle is kept across Close on purpose: it must then read as invalid with an empty name,
    // even after the same mixer has been loaded again.
    AudioMixerGroup music = LoadMaster()->FindGroup("Music");
    AudioDevice::Close();
    EXPECT_FALSE(music.IsValid());
    EXPECT_EQ(music.Name(), "");
    AudioDevice::Open(true);
    EXPECT_FALSE(music.IsValid()); // the reloaded mixer's groups are new ones
    EXPECT_TRUE(LoadMaster()->FindGroup("Music"));
}

TEST_F(MixerTest, UnknownParameterIsReportedAndChangesNothing) {
    AudioMixer* mixer = LoadMaster();
    EXPECT_FALSE(mixer->SetFloat("VoiceVol", -3));
    // A failed read must leave the caller's variable alone, so 5 has to survive the call.
    float value = 5;
    EXPECT_FALSE(mixer->GetFloat("VoiceVol", value));
    EXPECT_EQ(value, 5.0f);
    // The failed write and the failed read leave one line between them, not two.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[0],
                                    "AudioMixer: ", {"MasterMixer", "no parameter", "\"VoiceVol\""}));
}

// A missing file yields null in silence, unlike a malformed one, for which Load logs the reason
// itself.
TEST_F(MixerTest, MissingFileGivesNoMixerAndLeavesTheReportToTheCaller) {
    EXPECT_EQ(AudioMixer::LoadResource(ContentDir() + "/resources", "Audio/Mixers/NoSuchMixer"), nullptr);
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(MixerTest, MalformedFilesAreRefusedWithFileAndPointer) {
    struct Case {
        const char* json;
        const char* expected; // after "file: "
    };
    // Pointers count from 0, so /groups/1 is the second group. A parent is looked up among the
    // earlier groups, which makes file order matter: the root comes first and each parent stands
    // before its children.
    const Case cases[] = {
        {R"({"groups":[{"name":"Master"},{"name":"Music"}]})",
         "/groups/1/parent: missing; only the first group is the root"},
        {R"({"groups":[{"name":"Master"},{"name":"SFX","parent":"Mastr"}]})",
         "/groups/1/parent: no earlier group is named \"Mastr\""},
        {R"({"groups":[{"name":"Master","volumeParameter":"V"},{"name":"SFX","parent":"Master","volumeParameter":"V"}]})",
         "/groups/1/volumeParameter: \"V\" is already exposed by another group"},
        {R"({"groups":[{"name":"Master","volume":"loud"}]})",
         "/groups/0/volume: expected decibels from -80 to 20"},
        {R"({"groups":[{"name":"Master","gain":1}]})", "/groups/0/gain: unknown field"},
        {R"({"groups":[]})", "/groups: expected a list of groups"},
        {R"({"groups":[{"name":"Master"}],"snapshots":[]})", "/snapshots: unknown field"},
    };
    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("BrokenMixer_" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it. Opening it again also truncates the previous case's text.
        std::ofstream(file) << c.json;
        Log::Clear();
        EXPECT_EQ(AudioMixer::Load(file), nullptr) << c.json;
        // Must be an ASSERT, since the next line reads the first entry.
        ASSERT_EQ(Log::Lines().size(), 1u) << c.json;
        EXPECT_EQ(Log::Lines()[0], file.generic_string() + ": " + c.expected);
    }
}

} // namespace
} // namespace Engine::Testing
