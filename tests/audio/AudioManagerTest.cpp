/*
 * Exercises AudioManager in small built scenes: its music and interface sources, their mixer
 * groups, the three volumes, and pausing. A test builds the scene, fetches the manager through
 * Instance(), and compares the volumes it stores with the levels the mixer holds. The two differ
 * at first, and the saved settings are applied in the first frame after the build, provided there
 * is a game manager. Two tests change the content root before building, to see how the manager
 * copes without the mixer or without one of its groups.
 */
#include "audio/AudioManager.h"

#include "audio/AudioTestWorld.h"
#include "audio/SfxSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/io/DataFolder.h"
#include "platform/io/TempFolder.h"
#include "shell/GameManager.h"

#include <functional>

using namespace Orvane;
using AudioTests::RunFrames;

namespace {

// The base opens the sound service and sets the shipped content before each test, so a test that
// needs other content must set its root before calling Build.
class AudioManagerTest : public AudioTests::AudioWorld {
protected:
    // The fields are spliced in after a comma that is already written, so they must be at least
    // one valid JSON member.
    AudioManager& Build(const std::string& fields = R"("backgroundMusic": "sounds/LevelMusic.json")") {
        Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager", )" +
                            fields + "}]}]}");
        AudioManager* manager = AudioManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    static float MixerLevel(AudioManager& manager, const char* parameter) {
        // No test sets this level, so a lookup that leaves the variable untouched can't pass for a
        // real reading.
        float value = 12345;
        EXPECT_TRUE(manager.MasterMixer()->GetFloat(parameter, value));
        return value;
    }
};

TEST_F(AudioManagerTest, CreationRoutesItsTwoSourcesAndKeepsTheMixerLevelsUntilStageFour) {
    AudioManager& manager = Build();
    ASSERT_NE(manager.MasterMixer(), nullptr);
    EXPECT_EQ(manager.MasterMixerGroup().Name(), "Master");
    EXPECT_EQ(manager.MusicMixerGroup().Name(), "Music");
    EXPECT_EQ(manager.SfxMixerGroup().Name(), "SFX");
    ASSERT_NE(manager.MusicSource(), nullptr);
    ASSERT_NE(manager.SfxSource(), nullptr);
    EXPECT_NE(manager.MusicSource(), manager.SfxSource());
    EXPECT_EQ(manager.MusicSource()->Source().OutputGroup(), manager.MusicMixerGroup());
    EXPECT_EQ(manager.SfxSource()->Source().OutputGroup(), manager.SfxMixerGroup());
    // A lookup by type on the manager's own object must find the music source, not the interface
    // one.
    EXPECT_EQ(manager.gameObject().GetComponent<Engine::AudioSourceComponent>(), manager.MusicSource());
    EXPECT_FLOAT_EQ(manager.MasterVolume(), 1);
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 1);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), 1);
    // The stored 1 has not been sent to the mixer, which still holds its own level of 0.
    EXPECT_FLOAT_EQ(MixerLevel(manager, "MusicVol"), 0);

    RunFrames(1); // stage 4 without a game manager changes nothing
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 1);
    EXPECT_FLOAT_EQ(MixerLevel(manager, "MusicVol"), 0);
    EXPECT_FALSE(manager.MusicSource()->Source().IsPlaying()); // the plain manager never starts music itself
    // The message is evaluated only when the check fails, which is when there is a first line to
    // show.
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines()[0];
}

// One level in decibels as passed to a setter, and the level that the getter, the mixer parameter
// and the group must then all report.
struct VolumeCase {
    float given;
    float stored;
};

// The limit is inclusive: -20 is stored as -80, while -19.9 passes unchanged. The 6 shows that
// levels above 0 are kept as well.
TEST_F(AudioManagerTest, MinusTwentyDecibelsOrLessIsSilenceOnEachOfTheThreeVolumes) {
    AudioManager& manager = Build();
    // Ties a mixer parameter to the manager's accessors and to the group it drives, so that all
    // three volumes run through the same cases. The lambdas hold the manager by reference.
    struct Setter {
        const char* parameter;
        std::function<void(float)> set;
        std::function<float()> get;
        Engine::AudioMixerGroup group;
    };
    const Setter setters[] = {
        {"MasterVol", [&](float v) { manager.SetMasterVolume(v); }, [&] { return manager.MasterVolume(); },
         manager.MasterMixerGroup()},
        {"MusicVol", [&](float v) { manager.SetMusicVolume(v); }, [&] { return manager.MusicVolume(); },
         manager.MusicMixerGroup()},
        {"SFXVol", [&](float v) { manager.SetSfxVolume(v); }, [&] { return manager.SfxVolume(); },
         manager.SfxMixerGroup()},
    };
    // Each silent level is followed by an audible one, so a setter must also be able to bring its
    // group back from -80.
    const VolumeCase cases[] = {
        {-20.0f, -80.0f}, {-19.9f, -19.9f}, {0.0f, 0.0f}, {-45.0f, -80.0f}, {6.0f, 6.0f}};
    for (const Setter& s : setters)
        for (const VolumeCase& c : cases) {
            s.set(c.given);
            EXPECT_FLOAT_EQ(s.get(), c.stored) << s.parameter << " given " << c.given;
            EXPECT_FLOAT_EQ(MixerLevel(manager, s.parameter), c.stored)
                << s.parameter << " given " << c.given;
            EXPECT_FLOAT_EQ(s.group.Volume(), c.stored) << s.parameter << " given " << c.given;
        }
    manager.SetMusicVolume(-20);
    // Taken as plain decibels, -80 would be a gain of 0.0001, which this comparison tells apart
    // from 0.
    EXPECT_FLOAT_EQ(manager.MusicMixerGroup().Gain(), 0); // silent, not merely quiet
    manager.SetMusicVolume(0);
    // The loop left the master at 6, so it is reset too before a music gain of 1 is expected.
    manager.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(manager.MusicMixerGroup().Gain(), 1);
}

TEST_F(AudioManagerTest, StageFourAppliesTheSavedSettingsInDecibels) {
    Testing::TempFolder temp;
    // Set before the scene creates the GameManager, so that whatever it loads or saves stays out
    // of the real data folder.
    Engine::DataFolder::SetOverride(temp.Path());
    Testing::BuildScene(R"({"objects": [
        {"name": "Game", "components": [{"type": "GameManager"}]},
        {"name": "Audio", "components": [{"type": "AudioManager"}]}]})");
    ASSERT_TRUE(GameManager::IsInitialized());
    // A reference, so the writes below change the game manager's own record.
    GameSettings& settings = GameManager::Instance()->CurrentGameSettings();
    settings.MasterVolume = -3;
    settings.MusicVolume = -25;
    settings.SfxVolume = -19.9f;
    AudioManager& manager = *AudioManager::Instance();
    // Changing the record does not reach the audio manager by itself; the next frame applies it.
    EXPECT_FLOAT_EQ(manager.MusicVolume(), 1);

    RunFrames(1);
    EXPECT_FLOAT_EQ(manager.MasterVolume(), -3);
    // Saved levels pass the same limit as those given to the setters: -25 becomes -80, while -19.9
    // is kept.
    EXPECT_FLOAT_EQ(manager.MusicVolume(), -80);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), -19.9f);
    EXPECT_FLOAT_EQ(MixerLevel(manager, "MasterVol"), -3);
    EXPECT_FLOAT_EQ(MixerLevel(manager, "MusicVol"), -80);
    EXPECT_FLOAT_EQ(MixerLevel(manager, "SFXVol"), -19.9f);
    // The settings record is the menus' to write, not the manager's.
    EXPECT_FLOAT_EQ(settings.MusicVolume, -25);
    // The world is torn down while the override still stands, so that late writes also land in the
    // temporary folder.
    Testing::ResetWorld();
    Engine::DataFolder::ClearOverride();
}

TEST_F(AudioManagerTest, MusicLoopsAndPausingHoldsOnlyTheManagersOwnSources) {
    AudioManager& manager = Build();
    ASSERT_NE(manager.BackgroundMusic(), nullptr);
    manager.SetBackgroundMusic();
    // This is a copy, yet it stays tied to the playing source, so the checks below see what the
    // manager does to it.
    Engine::AudioSource music = manager.MusicSource()->Source();
    EXPECT_TRUE(music.Loop());
    EXPECT_EQ(music.Clip(), manager.BackgroundMusic());
    EXPECT_TRUE(music.IsPlaying());

    // Five seconds outlast the one second of frames run below, so a sound that stops was paused
    // and did not run out.
    Engine::AudioClipRef ui = AudioTests::Tone(5, "Click");
    manager.PlayUIClip(VolumetricAC(ui, 0.5f));
    SfxSource::Instance()->PlayClip(AudioTests::Tone(5, "Boom"), 1);
    Engine::AudioSource effect = SfxSource::Instance()->InUse()[0]->Source();
    Engine::AudioSource uiSource = manager.SfxSource()->Source();
    EXPECT_TRUE(uiSource.IsPlaying());

    manager.PauseMusic();
    EXPECT_TRUE(music.IsPaused());
    EXPECT_TRUE(uiSource.IsPaused());
    // The pooled effect belongs to SfxSource, so the manager's pause must not touch it.
    EXPECT_TRUE(effect.IsPlaying());
    float pausedAt = music.Time();
    RunFrames(30);
    EXPECT_FLOAT_EQ(music.Time(), pausedAt);

    manager.UnPauseMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(uiSource.IsPlaying());
    RunFrames(30);
    EXPECT_GT(music.Time(), pausedAt);
}

TEST_F(AudioManagerTest, InterfaceClipPlaysOnceOnTheInterfaceSourceAndAMissingClipPlaysNothingQuietly) {
    AudioManager& manager = Build();
    Engine::AudioSource uiSource = manager.SfxSource()->Source();
    manager.PlayUIClip(VolumetricAC{});
    EXPECT_FALSE(uiSource.IsPlaying());
    EXPECT_EQ(Engine::Log::Count(), 0u);

    manager.PlayUIClip(VolumetricAC(AudioTests::Tone(0.1f, "Click"), 1));
    EXPECT_TRUE(uiSource.IsPlaying());
    // Twelve frames are 0.2 seconds, twice the clip's length, so a looping source would still be
    // playing.
    RunFrames(12);
    EXPECT_FALSE(uiSource.IsPlaying()); // once, not looping
}

TEST_F(AudioManagerTest, WithoutTheMixerResourceNothingIsRoutedOrPlayed) {
    Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/audio/fixtures");
    AudioManager& manager = Build(R"("backgroundMusic": "")");
    // The one line comes from building the scene. The count is still 1 at the end, so the calls in
    // between must do nothing without logging.
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0], "AudioManager: Master Mixer couldn't be found in: "
                                       "Resources/Audio/Mixers/MasterMixer. Did you move it?");
    EXPECT_EQ(manager.MasterMixer(), nullptr);
    EXPECT_EQ(manager.MusicSource(), nullptr);
    EXPECT_EQ(manager.gameObject().GetComponent<Engine::AudioSourceComponent>(), nullptr);
    manager.SetMusicVolume(-5);
    // The volume is remembered even with no mixer to apply it to.
    EXPECT_FLOAT_EQ(manager.MusicVolume(), -5);
    manager.SetBackgroundMusic();
    manager.PauseMusic();
    manager.UnPauseMusic();
    manager.PlayUIClip(VolumetricAC(AudioTests::Tone(1, "Click"), 1));
    RunFrames(2);
    EXPECT_EQ(Engine::AudioDevice::ActiveVoices(), 0);
    EXPECT_EQ(Engine::Log::Count(), 1u);
}

TEST_F(AudioManagerTest, AMissingGroupIsReportedOnceAndItsSourcePlaysOutsideTheMixer) {
    Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/audio/fixtures/NoSfxGroup");
    AudioManager& manager = Build(R"("backgroundMusic": "")");
    EXPECT_EQ(
        Testing::CountLogLines("AudioManager: the audio mixer you have in the resource somehow does not "
                               "match teh Orvane naming convention"),
        1);
    EXPECT_EQ(Engine::Log::Count(), 1u);
    EXPECT_TRUE(manager.MusicMixerGroup());
    // A group that was not found tests as false. Its source is created all the same, with no
    // output group.
    EXPECT_FALSE(manager.SfxMixerGroup());
    ASSERT_NE(manager.SfxSource(), nullptr);
    EXPECT_FALSE(manager.SfxSource()->Source().OutputGroup());

    float effectsLevel = 0;
    // This mixer has the parameter although the group is missing, so a setter that wrote it
    // regardless would show up below as -10.
    ASSERT_TRUE(manager.MasterMixer()->GetFloat("SFXVol", effectsLevel));
    manager.SetSfxVolume(-10);
    EXPECT_FLOAT_EQ(manager.SfxVolume(), -10);
    float after = 1;
    manager.MasterMixer()->GetFloat("SFXVol", after);
    EXPECT_FLOAT_EQ(after, effectsLevel); // stored, not applied
}

TEST_F(AudioManagerTest, ABrokenClipPathIsAContentErrorNamingTheField) {
    try {
        // Calls the engine's own function in order to pass the name level.json. The error joins
        // that name to the path of the field: object 0, component 0, backgroundMusic.
        Engine::BuildScene(nlohmann::json::parse(R"({"objects": [{"name": "Audio", "components": [
            {"type": "AudioManager", "backgroundMusic": "sounds/NoSuchTune.json"}]}]})"),
                           "level.json");
        // Reached only if nothing was thrown. An exception of another type passes the handler and
        // fails the test too.
        FAIL() << "loaded";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("level.json: /objects/0/components/0/backgroundMusic"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
