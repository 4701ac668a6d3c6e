/*
 * Follows sources through playing, pausing, looping, layering and running out of voices, without
 * waiting for real time. A source's clock moves when Run calls AudioDevice::Update, so each test
 * decides exactly how much time passes. The fixture's source plays a one-second tone through the
 * SFX group, which lets expected times be read as fractions of the clip. Gain tests change levels
 * on the shared mixer and read the product from the source.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/LogCheck.h"

namespace Engine::Testing {
namespace {

class SourceTest : public HeadlessAudio {
protected:
    // The base set-up must run first, because it opens the service that the mixer and the source
    // are then made in. A failed ASSERT here makes GoogleTest skip the test body, so tests may use
    // the mixer unchecked.
    void SetUp() override {
        HeadlessAudio::SetUp();
        mixer = AudioMixer::LoadResource(ContentDir() + "/resources", "Audio/Mixers/MasterMixer");
        ASSERT_NE(mixer, nullptr);
        source = AudioSource::Create();
        source.SetOutputGroup(mixer->FindGroup("SFX"));
        source.SetClip(ToneClip(1.0f));
    }
    // Steps in frames, as the main loop does; a sixteenth of a second adds up without rounding.
    static void Run(float seconds) {
        // Rounds to the nearest whole step: 0.3125 s gives 5 steps and 2.5 s gives 40. Pass
        // multiples of 0.0625, or the time run differs from the time asked for.
        for (int i = 0; i < static_cast<int>(seconds * 16 + 0.5f); ++i)
            AudioDevice::Update(0.0625f);
    }
    AudioMixer* mixer = nullptr;
    AudioSource source;
};

TEST_F(SourceTest, ClipPlaysForItsLengthThenStops) {
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Run(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    // This reaches 0.9375 s, one step short of the end. The next step lands on 1.0 exactly, where
    // the source stops, its time returns to 0 and its voice is freed.
    Run(0.4375f);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.0625f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
}

TEST_F(SourceTest, LoopingClipWrapsAndKeepsPlaying) {
    source.SetLoop(true);
    source.Play();
    // Two and a half passes over a one-second clip wrap twice and leave 0.5 s on the clock.
    Run(2.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTest, PausedSourceHoldsItsTimeUntilUnpaused) {
    source.Play();
    Run(0.3125f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Longer than the whole clip, so a clock that kept running while paused would be noticed. The
    // exact comparison below works because sixteenths have no rounding error in a float.
    Run(5.0f);
    EXPECT_EQ(source.Time(), 0.3125f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // 0.3125 + 0.625 = 0.9375 s, so the clip resumes where it was held and has one step left.
    Run(0.625f);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.0625f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTest, PlayRestartsFromTheBeginning) {
    source.Play();
    Run(0.8125f);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    // Without the restart the clock would have passed 1.6 s and the clip would be over. The single
    // active voice shows that Play replaces the running one and does not layer a second on top.
    Run(0.8125f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(AudioDevice::ActiveVoices(), 1);
}

TEST_F(SourceTest, OneShotsLayerOverTheClipAndKeepTheSourcePlaying) {
    AudioClipRef blip = ToneClip(0.2f, "Blip");
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    source.PlayOneShot(blip, 0.5f);
    // One voice for the clip and one for each one-shot. Stop below ends the one-shots along with
    // the clip.
    EXPECT_EQ(AudioDevice::ActiveVoices(), 3);
    EXPECT_EQ(source.Clip()->Name(), "Tone");
    source.Stop();
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0);

    source.PlayOneShot(blip);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f); // time follows the source's own clip only
    // Three steps reach 0.1875 s, just inside the 0.2 s blip; the fourth reaches 0.25 s and ends
    // it.
    Run(0.1875f);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.0625f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTest, GainIsVolumeTimesGroupChainAndFollowsChangesAtOnce) {
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_NEAR(source.EffectiveGain(), 0.5f, 1e-6f);
    // Volume 0.5 times Master 0.5 gives 0.25; with SFX at 0.1 it becomes 0.025. The source is not
    // restarted in between, so the gain has to follow the mixer's current levels.
    mixer->SetFloat("MasterVol", -6.0206f);
    EXPECT_NEAR(source.EffectiveGain(), 0.25f, 1e-5f);
    mixer->SetFloat("SFXVol", -20);
    EXPECT_NEAR(source.EffectiveGain(), 0.025f, 1e-5f);
    mixer->SetFloat("SFXVol", -80);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    EXPECT_TRUE(source.IsPlaying()); // a silent group still runs its sources' clocks

    mixer->SetFloat("SFXVol", 0);
    // Volume may exceed 1: Master is still at 0.5, so 2.0 * 0.5 = 1.0, where a cap at 1 would give
    // 0.5. Negative volumes do become 0.
    source.SetVolume(2.0f);
    EXPECT_NEAR(source.EffectiveGain(), 1.0f, 1e-5f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
}

TEST_F(SourceTest, SourceWithoutGroupPlaysAtItsOwnVolume) {
    AudioSource direct = AudioSource::Create();
    direct.SetVolume(0.7f);
    // -40 dB would cut the gain to 0.007 if a source without a group fell back to Master.
    mixer->SetFloat("MasterVol", -40);
    EXPECT_NEAR(direct.EffectiveGain(), 0.7f, 1e-6f);
}

TEST_F(SourceTest, DestroyedHandleReadsAsStoppedAndCannotTouchTheSlotsNextOwner) {
    // Handles are copies that refer to one source, so destroying it through either copy
    // invalidates both.
    AudioSource stale = source;
    source.Play();
    source.Destroy();
    EXPECT_FALSE(stale.IsValid());
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0);

    AudioSource next = AudioSource::Create();
    next.SetClip(ToneClip(1.0f));
    next.Play();
    // Calls through the stale handle must do nothing, even if the new source reuses the freed
    // slot; otherwise these two would stop and mute it.
    stale.Stop();
    stale.SetVolume(0);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_EQ(next.Volume(), 1.0f);
    EXPECT_FALSE(stale.IsPlaying());
}

TEST_F(SourceTest, PlayingWithoutAClipIsReportedOnce) {
    AudioSource empty = AudioSource::Create();
    empty.Play();
    empty.PlayOneShot(nullptr);
    EXPECT_FALSE(empty.IsPlaying());
    ASSERT_EQ(Log::Lines().size(), 2u);
    // The space after "Play" matters: without it, the line for PlayOneShot would match as well.
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[0], "AudioSource: ", {"Play ", "no clip"}));
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[1], "AudioSource: ", {"PlayOneShot", "no clip"}));
}

TEST_F(SourceTest, VoiceShortageDropsSoundsWithOneLineAndRecovers) {
    AudioClipRef blip = ToneClip(0.1f, "Blip");
    // Six more than the 64 voices available. The surplus is dropped, and the six refusals share
    // one log line.
    for (int i = 0; i < 70; ++i)
        source.PlayOneShot(blip);
    EXPECT_EQ(AudioDevice::ActiveVoices(), 64);
    EXPECT_EQ(Log::Count(), 1u);
    EXPECT_TRUE(Log::Contains("AudioDevice: all 64 voices are sounding"));
    // Two steps outlast the 0.1 s blips, so every voice is free again for the next sound.
    Run(0.125f);
    EXPECT_EQ(AudioDevice::ActiveVoices(), 0);
    source.PlayOneShot(blip);
    EXPECT_EQ(AudioDevice::ActiveVoices(), 1);
}

} // namespace
} // namespace Engine::Testing
