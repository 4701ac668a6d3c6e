/*
 * Checks how the level and main menu audio managers bind clips to interface events, start their
 * music and react to event records. The tests mostly build a scene from JSON, fetch the manager
 * through AudioManager::Instance(), run a frame so that start-up work happens, and then read the
 * state of the music and effect sources. The log is part of the expected result: duplicate
 * bindings and wrong records must each leave an exact line, and quiet cases must leave none. Two
 * tests swap one world for another halfway, so the manager has to be fetched again after the
 * reset.
 */
#include "audio/LevelAudioManager.h"
#include "audio/MainMenuAudioManager.h"

#include "audio/AudioTestWorld.h"
#include "audio/SfxSource.h"
#include "core/EventArgs.h"
#include "platform/audio/AudioSourceComponent.h"

#include <cstdlib>

using namespace Orvane;
using AudioTests::RunFrames;

namespace {

class UIAudioManagersTest : public AudioTests::AudioWorld {};

// The managers are constructed directly, with no scene and no frame run, so the bindings checked
// here come from construction alone. Each level binding has its event set, no clip and a volume of
// 1.
TEST_F(UIAudioManagersTest, ALevelManagerStartsWithOneEmptyBindingPerInterfaceEventInItsOrder) {
    LevelAudioManager level;
    // The order matters because the list is compared index by index; a binding moved to another
    // place fails even if the same events are present.
    const LevelUIEvent expected[] = {LevelUIEvent::GameOverCanvasAppear,  LevelUIEvent::LevelCompleteAppear,
                                     LevelUIEvent::PauseButtonPressed,    LevelUIEvent::ResumeButtonPressed,
                                     LevelUIEvent::RetryButtonPressed,    LevelUIEvent::MainMenuButtonPressed,
                                     LevelUIEvent::NextLevelButtonPressed};
    // An ASSERT, because the loop below indexes the bindings and must not run past a shorter list.
    ASSERT_EQ(level.uiAudioClips.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(level.uiAudioClips[i].LevelUIEventTrigger(), expected[i]);
        EXPECT_EQ(level.uiAudioClips[i].Clip().AC(), nullptr);
        EXPECT_FLOAT_EQ(level.uiAudioClips[i].Clip().Volume(), 1);
    }
    MainMenuAudioManager menu;
    ASSERT_EQ(menu.uiAudioClips.size(), 2u);
    EXPECT_EQ(menu.uiAudioClips[0].MainUIEventTrigger(), MainUIEvent::ButtonPressed);
    EXPECT_EQ(menu.uiAudioClips[1].MainUIEventTrigger(), MainUIEvent::ToggleChange);
}

// PauseButtonPressed is bound twice, to UIClick at volume 0.9 and then to UIBack. The first
// binding must win and the second must cause one log line, while the music starts in the first
// frame and not when the scene is built.
TEST_F(UIAudioManagersTest, LevelManagerUsesTheFirstOfTwoBindingsForAnEventAndStartsTheMusicAtStageFour) {
    Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "LevelAudioManager",
        "backgroundMusic": "sounds/LevelMusic.json", "uiAudioClips": [
          {"volumetricAC": {"ac": "sounds/UIClick.json", "volume": 0.9}, "levelUIEventTrigger": "PauseButtonPressed"},
          {"volumetricAC": {"ac": "sounds/UIBack.json"}, "levelUIEventTrigger": "PauseButtonPressed"},
          {"volumetricAC": {"ac": "sounds/GameOver.json"}, "levelUIEventTrigger": "GameOverCanvasAppear"}]}]}]})");
    auto* manager = dynamic_cast<LevelAudioManager*>(AudioManager::Instance());
    ASSERT_NE(manager, nullptr);
    // The source is taken by value before the frame runs, yet it reports the playing state
    // afterwards, so the copy acts as a handle to the same source.
    Engine::AudioSource music = manager->MusicSource()->Source();
    EXPECT_FALSE(music.IsPlaying());

    RunFrames(1);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());
    // An exact count: the duplicate is reported once, and neither the music nor the other bindings
    // add a line.
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0],
              "LevelAudioManager: you have two audio clip that use the same event :PauseButtonPressed");
    ASSERT_TRUE(manager->ClipFor(LevelUIEvent::PauseButtonPressed));
    EXPECT_EQ(manager->ClipFor(LevelUIEvent::PauseButtonPressed)->AC()->Name(), "UIClick");
    EXPECT_FLOAT_EQ(manager->ClipFor(LevelUIEvent::PauseButtonPressed)->Volume(), 0.9f);
    // An event with no binding gives a result that tests false, so callers have to check it before
    // using the clip.
    EXPECT_FALSE(manager->ClipFor(LevelUIEvent::RetryButtonPressed));

    Engine::AudioSource ui = manager->SfxSource()->Source();
    const LevelUIEventArgs retry(LevelUIEvent::RetryButtonPressed);
    manager->PlayUiSfx(&retry); // unbound: nothing, quietly
    EXPECT_FALSE(ui.IsPlaying());
    const LevelUIEventArgs gameOver(LevelUIEvent::GameOverCanvasAppear);
    manager->PlayUiSfx(&gameOver);
    EXPECT_TRUE(ui.IsPlaying());
    // Still the single line from the duplicate binding, which shows that neither the unbound event
    // nor the played one was logged.
    EXPECT_EQ(Engine::Log::Count(), 1u);
}

// A missing record and a record of the other menu's type are handled alike: each call logs the
// manager's own message and the manager goes on. The level manager gets one of each, hence two
// lines; the menu manager gets one wrong record, hence one.
TEST_F(UIAudioManagersTest, InterfaceEventsWithTheWrongRecordAreReportedByEachManager) {
    Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "LevelAudioManager"}]}]})");
    auto* level = dynamic_cast<LevelAudioManager*>(AudioManager::Instance());
    ASSERT_NE(level, nullptr);
    const MainUIEventArgs menuArgs(MainUIEvent::ButtonPressed);
    level->PlayUiSfx(nullptr);
    level->PlayUiSfx(&menuArgs);
    EXPECT_EQ(Testing::CountLogLines("LevelAudioManager: you are trying to play a UI clip through "
                                     "LevelUI.OnUIEvent without passing the correct LevelUIEventArg."),
              2);

    // The second half needs a fresh world so that AudioManager::Instance() yields the menu
    // manager. The content root is set again before the new scene is built.
    Testing::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Testing::BuildScene(
        R"({"objects": [{"name": "Audio", "components": [{"type": "MainMenuAudioManager"}]}]})");
    auto* menu = dynamic_cast<MainMenuAudioManager*>(AudioManager::Instance());
    ASSERT_NE(menu, nullptr);
    const LevelUIEventArgs levelArgs(LevelUIEvent::PauseButtonPressed);
    menu->PlayUISFX(&levelArgs);
    EXPECT_EQ(Testing::CountLogLines("MainMenuAudioManager: you are trying to play a UI clip through "
                                     "MainMenuUI.OnUIEvent without passing the correct MainUIEventArg."),
              1);
    // Reporting the wrong record must not be followed by playing some clip anyway.
    EXPECT_FALSE(menu->SfxSource()->Source().IsPlaying());
}

// ToggleChange is bound to UIToggle and then to UIBack, so the menu manager has to follow the same
// rule as the level manager: the first binding is used and the duplicate is logged once.
TEST_F(UIAudioManagersTest, MainMenuManagerStartsItsMusicAtStartAndPlaysItsMenuClips) {
    Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "MainMenuAudioManager",
        "backgroundMusic": "sounds/MenuMusic.json", "uiAudioClips": [
          {"volumetricAC": {"ac": "sounds/UISelect.json"}, "mainUIEventTrigger": "ButtonPressed"},
          {"volumetricAC": {"ac": "sounds/UIToggle.json"}, "mainUIEventTrigger": "ToggleChange"},
          {"volumetricAC": {"ac": "sounds/UIBack.json"}, "mainUIEventTrigger": "ToggleChange"}]}]}]})");
    auto* menu = dynamic_cast<MainMenuAudioManager*>(AudioManager::Instance());
    ASSERT_NE(menu, nullptr);
    // The first frame does both things checked next: it starts the music and reports the duplicate
    // binding.
    RunFrames(1);
    EXPECT_TRUE(menu->MusicSource()->Source().IsPlaying());
    EXPECT_EQ(menu->MusicSource()->Source().Clip()->Name(), "MenuMusic");
    EXPECT_EQ(Engine::Log::Count(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0],
              "MainMenuAudioManager: you have two audio clip that use the same event :ToggleChange");
    EXPECT_EQ(menu->ClipFor(MainUIEvent::ToggleChange)->AC()->Name(), "UIToggle");
    const MainUIEventArgs pressed(MainUIEvent::ButtonPressed);
    menu->PlayUISFX(&pressed);
    EXPECT_TRUE(menu->SfxSource()->Source().IsPlaying());
}

// Runs with a driver that does not exist, as on a machine without sound.
TEST_F(UIAudioManagersTest, WithNoSoundDeviceTheLevelRunsSilentAndKeepsEverySourcesState) {
    // The value is copied into a string at once because setenv may invalidate the pointer that
    // getenv returned. After that, the pointer serves only to tell whether the variable was set at
    // all.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Opening has to fail and return false with this driver. The environment is put back right
    // afterwards, before any other check, so later tests see the variable as it was, or unset if
    // it was unset.
    EXPECT_FALSE(Engine::AudioDevice::Open(false));
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(Engine::AudioDevice::IsAudible());
    EXPECT_EQ(Testing::CountLogLines("AudioDevice: no sound device"), 1);

    Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "LevelAudioManager",
        "backgroundMusic": "sounds/LevelMusic.json"}]}]})");
    RunFrames(1);
    AudioManager* manager = AudioManager::Instance();
    EXPECT_TRUE(manager->MusicSource()->Source().IsPlaying());
    // The tone lasts 0.1 s and the 10 frames below outlast it. It therefore plays at first and has
    // ended by the second check, which shows that playback time advances without a device.
    SfxSource::Instance()->PlayClip(AudioTests::Tone(0.1f, "Shot"), 1);
    EXPECT_TRUE(SfxSource::Instance()->InUse()[0]->Source().IsPlaying());
    RunFrames(10);
    // The finished source is still found at index 0 of InUse(), so being listed there does not
    // mean that it is playing.
    EXPECT_FALSE(SfxSource::Instance()->InUse()[0]->Source().IsPlaying());
    manager->PauseMusic();
    EXPECT_TRUE(manager->MusicSource()->Source().IsPaused());
    // The one line is the missing device reported by Open; starting, ending and pausing sounds
    // without a device adds nothing.
    EXPECT_EQ(Engine::Log::Count(), 1u);
}

} // namespace

namespace {

// The shipped managers bind a clip to every interface event and start their music.
TEST_F(UIAudioManagersTest, ShippedManagerTemplatesBindEveryInterfaceEvent) {
    Engine::Instantiate(*Engine::Content::LoadTemplate("audio/LevelAudioManager"));
    RunFrames(1);
    auto* level = dynamic_cast<LevelAudioManager*>(AudioManager::Instance());
    ASSERT_NE(level, nullptr);
    // Walks the enum by number, which relies on its values running without gaps from 0 and on
    // LevelCompleteAppear being the last. An event added after it would not be checked until this
    // bound is moved.
    for (int e = 0; e <= static_cast<int>(LevelUIEvent::LevelCompleteAppear); ++e)
        EXPECT_TRUE(level->ClipFor(static_cast<LevelUIEvent>(e)) &&
                    level->ClipFor(static_cast<LevelUIEvent>(e))->AC())
            << EnumNames(LevelUIEvent{})[static_cast<std::size_t>(e)];
    EXPECT_TRUE(level->MusicSource()->Source().IsPlaying());
    // Reading Lines()[0] from an empty log does no harm here, since the streamed message is
    // evaluated only when the expectation fails, and then there is a line to show.
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines()[0];

    Testing::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Instantiate(*Engine::Content::LoadTemplate("audio/MainMenuAudioManager"));
    RunFrames(1);
    auto* menu = dynamic_cast<MainMenuAudioManager*>(AudioManager::Instance());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ClipFor(MainUIEvent::ButtonPressed)->AC());
    EXPECT_TRUE(menu->ClipFor(MainUIEvent::ToggleChange)->AC());
    EXPECT_TRUE(menu->MusicSource()->Source().IsPlaying());
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines()[0];
}

} // namespace
