/*
 * Builds small scenes from JSON and steps the world through simulated time to check screen extras
 * such as the score roll, scrolling decorations, music, credits and the main menu. A test usually
 * runs one frame after BuildScene so that the components start, then changes the score, clicks a
 * button or lets time pass. It reads the result from the objects, from the sound, screen and
 * language services, or from log lines. Those services are reached through static calls and do not
 * belong to a scene, so the fixture resets them after each test.
 */
#include "extras/BackgroundMusicManager.h"
#include "extras/LoadAssetsInfo.h"
#include "extras/LoadCredits.h"
#include "extras/MainMenuButtonManager.h"
#include "extras/PickupRandomMovement.h"
#include "extras/ScoreTextRoll.h"
#include "extras/UIFadeManager.h"
#include "level/Level.h"
#include "platform/app/Screen.h"
#include "platform/base/Random.h"
#include "platform/fx/FeedbackSequence.h"
#include "platform/fx/SoundManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Returns null when the active scene has no such object, which the decorations test uses to see
// that one has left.
Engine::GameObject* Find(const char* path) {
    return Engine::World::ActiveScene().Find(path);
}

class DisplayExtrasTest : public Testing::WorldTest {
protected:
    // The music, the allowed orientations and the language list are cleared before the base
    // fixture takes the world down. Otherwise the next test would start with what this one set.
    void TearDown() override {
        Engine::SoundManager::Reset();
        Engine::Screen::ResetOrientations();
        Engine::Localization::SetLanguages({});
        Testing::WorldTest::TearDown();
    }
};

TEST_F(DisplayExtrasTest, TheScoreCountsUpToEachNewScoreAndStopsAtTheMostItCanShow) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Level", "components": [ { "type": "Level" } ] },
        { "name": "Score", "components": [ { "type": "Text", "text": "0" },
            { "type": "ScoreTextRoll", "scoreText": { "object": "Score", "component": "Text" } } ] } ] })");
    Testing::RunFrames(1);
    Engine::Text* text = Find("Score")->GetComponent<Engine::Text>();
    Orvane::Level* level = Orvane::Level::Instance();
    level->AddScore(600);
    Testing::RunSeconds(0.3);
    const int halfway = std::stoi(text->text());
    // 0.3 s into the roll the text must stand between 200 and 400 of 600, which rules out both a
    // jump to the end and a late start. By 0.65 s it must have arrived.
    EXPECT_GT(halfway, 200);
    EXPECT_LT(halfway, 400);
    Testing::RunSeconds(0.35);
    EXPECT_EQ(text->text(), "600");

    // The next roll starts from what was shown last.
    level->AddScore(1'233'967);
    // The true score is now 600 + 1,233,967 = 1,234,567. One frame in, the text must not have
    // dropped below 600, and at the end it holds at 999999.
    Testing::RunFrames(1);
    EXPECT_GE(std::stoi(text->text()), 600);
    Testing::RunSeconds(0.7);
    EXPECT_EQ(text->text(), "999999");
}

TEST_F(DisplayExtrasTest, DecorationsScrollWrapAndLeaveOnTime) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Cloud", "position": [1, 3, 5], "components": [
            { "type": "BackgroundScroll", "moveSpeed": 2, "endPosX": 0, "newPosX": 8 } ] },
        { "name": "Tiles", "position": [0, 1, 0], "components": [
            { "type": "Done_BGScroller", "scrollSpeed": 3, "tileWidth": 4 } ] },
        { "name": "Spark", "components": [ { "type": "DelayDestory", "_destoryDelayTime": 0.5 } ] },
        { "name": "Wheel", "components": [ { "type": "RoateSelf", "zArc": 90, "rotateDuration": 0.5 } ] } ] })");
    Testing::RunSeconds(0.25);
    Engine::Vector3 cloud = Find("Cloud")->transform.position();
    // From x = 1 at 2 units a second, 0.25 s leads to 1 - 0.5 = 0.5. The tolerance covers a frame
    // more or less.
    EXPECT_NEAR(cloud.x, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(cloud.y, 3);
    // The object was placed at z = 5, so scrolling also moves it to depth 0 while y stays as it
    // was.
    EXPECT_FLOAT_EQ(cloud.z, 0);
    Testing::RunSeconds(0.5); // reached the end, then jumped back and moved on
    cloud = Find("Cloud")->transform.position();
    // The cloud reaches endPosX 0 after about 0.5 s and jumps to newPosX 8. The remaining quarter
    // second takes it back by almost 0.5, so it stands just above 7.5.
    EXPECT_GT(cloud.x, 7.5f);
    EXPECT_LE(cloud.x, 8.0f);

    // 3 units a second over a 4-unit tile: never further than one tile from where it began.
    const float x = Find("Tiles")->transform.position().x;
    // The expected place comes from the engine's clock and not from the seconds asked for, as the
    // two may differ by a frame. At a clock of 0.75 s it is -(2.25 mod 4) = -2.25.
    const double expected = -std::fmod(Engine::Time::time() * 3, 4.0);
    EXPECT_NEAR(x, expected, 0.06);
    EXPECT_LE(x, 0);
    EXPECT_GT(x, -4);

    // A quarter turn every half second, at any frame rate.
    EXPECT_NEAR(Find("Wheel")->transform.localRotation, 90 * Engine::Time::time() / 0.5, 4);
    // Its delay of 0.5 s has passed after about 0.75 s, so the object is gone from the scene.
    EXPECT_EQ(Find("Spark"), nullptr);
}

TEST_F(DisplayExtrasTest, AWanderingPickupHeadsForPointsOfThePlayFieldOrTheOrigin) {
    struct Case {
        // The boundary reads as x, y, width, height: [-4, -6, 8, 12] spans -4 to 4 across and -6
        // to 6 up. A field without any size leaves the origin as the target.
        const char* field;
        bool inside;
    } cases[] = {{R"([-4, -6, 8, 12])", true}, {R"([0, 0, 0, 0])", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Both cases use the same object names, so the first case's world must go before the
        // second is built.
        Testing::ResetWorld();
        Testing::BuildScene(std::string(R"({ "objects": [
            { "name": "Field", "components": [ { "type": "PlayField", "boundary": )") +
                            c.field + R"( } ] },
            { "name": "Gem", "position": [1, 1, 3], "components": [ { "type": "PickupRandomMovement", "speed": 2 } ] } ] })");
        // The target is read only after a frame has run, when the pickup has started and chosen
        // it.
        Testing::RunFrames(1);
        auto* mover = Find("Gem")->GetComponent<Quilla::PickupRandomMovement>();
        const Engine::Vector2 target = mover->TargetPosition();
        if (c.inside) {
            EXPECT_GE(target.x, -4);
            EXPECT_LE(target.x, 4);
            EXPECT_GE(target.y, -6);
            EXPECT_LE(target.y, 6);
        } else {
            EXPECT_FLOAT_EQ(target.x, 0);
            EXPECT_FLOAT_EQ(target.y, 0);
        }
        const Engine::Vector3 start = Find("Gem")->transform.position();
        const float before = std::hypot(target.x - start.x, target.y - start.y);
        Testing::RunSeconds(0.25);
        const Engine::Vector3 now = Find("Gem")->transform.position();
        // The gem was placed at z = 3 and is brought to depth 0 as it moves.
        EXPECT_FLOAT_EQ(now.z, 0);
        // Speed 2 for 0.25 s brings the gem 0.5 closer to its target. From about (1, 1) to the
        // origin, a distance near 1.41 shrinks to about 0.91. The max stands for a target nearer
        // than 0.5, where the distance cannot fall below zero.
        EXPECT_NEAR(std::hypot(target.x - now.x, target.y - now.y), std::max(0.0f, before - 0.5f), 0.05f);
    }
}

TEST_F(DisplayExtrasTest, TheFadeManagerNamesEverySequenceAndCreditsTheBossMusic) {
    // "Music Title" with a space holds the text, while "MusicTitle" without one is the sequence.
    // Mixing them up breaks the references below.
    Testing::BuildScene(R"({ "objects": [
        { "name": "Music Title", "components": [ { "type": "Text", "text": "Main theme" } ] },
        { "name": "LevelTitle", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "MusicTitle", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "Level01BOSSAIMover", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "Fades", "components": [ { "type": "UIFadeManager",
            "levelTextFeedback": { "object": "LevelTitle", "component": "FeedbackSequence" },
            "musicTextFeedback": { "object": "MusicTitle", "component": "FeedbackSequence" },
            "musicText": { "object": "Music Title", "component": "Text" } } ] } ] })");
    Testing::RunFrames(1);
    EXPECT_EQ(Testing::CountLogLines("The feedback LevelTitle just Play."), 1);
    EXPECT_EQ(Testing::CountLogLines("The feedback MusicTitle just Play."), 1);
    EXPECT_EQ(Find("Music Title")->GetComponent<Engine::Text>()->text(), "Main theme");
    // Playing the boss sequence directly is all it takes: the manager hears it, changes the credit
    // and plays the music title a second time.
    Find("Level01BOSSAIMover")->GetComponent<Engine::FeedbackSequence>()->PlayFeedbacks();
    EXPECT_EQ(Find("Music Title")->GetComponent<Engine::Text>()->text(),
              Quillon::UIFadeManager::BossMusicCredit);
    EXPECT_EQ(Testing::CountLogLines("The feedback MusicTitle just Play."), 2);
    // Switched off, it hears no more.
    Find("Fades")->SetActive(false);
    Find("LevelTitle")->GetComponent<Engine::FeedbackSequence>()->PlayFeedbacks();
    // The sequence itself still plays. The line comes from the manager, so a count that stays at 1
    // shows it no longer listens.
    EXPECT_EQ(Testing::CountLogLines("The feedback LevelTitle just Play."), 1);
}

TEST_F(DisplayExtrasTest, TheMusicTrackFollowsThePauseButtons) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Pause", "components": [ { "type": "Button" } ] },
        { "name": "Resume", "components": [ { "type": "Button" } ] },
        { "name": "Close", "components": [ { "type": "Button" } ] },
        { "name": "Music", "components": [ { "type": "BackgroundMusicManager",
            "pauseBtn": { "object": "Pause", "component": "Button" },
            "resumeBtn": { "object": "Resume", "component": "Button" },
            "closeBtn": { "object": "Close", "component": "Button" } } ] } ] })");
    Testing::RunFrames(1);
    EXPECT_EQ(Engine::SoundManager::PlayingId(), 1101);
    // Close comes after a second Pause, so the track is paused again and Close has to resume it by
    // itself.
    struct Step {
        const char* button;
        bool paused;
    } steps[] = {{"Pause", true}, {"Resume", false}, {"Pause", true}, {"Close", false}};
    for (const Step& s : steps) {
        Find(s.button)->GetComponent<Engine::Button>()->onClick.Invoke();
        EXPECT_EQ(Engine::SoundManager::IsPaused(), s.paused) << s.button;
    }
    auto* manager = Find("Music")->GetComponent<Quillon::BackgroundMusicManager>();
    manager->FreeSound(manager->BossBgmId()); // not the one playing
    EXPECT_EQ(Engine::SoundManager::PlayingId(), 1101);
    // Freeing the id that is playing ends the track and PlayingId falls to 0, whereas the boss id
    // above left it alone.
    manager->FreeSound(manager->MainBgmId());
    EXPECT_EQ(Engine::SoundManager::PlayingId(), 0);
}

TEST_F(DisplayExtrasTest, CreditsAndAssetLinesComeFromTheirTextResources) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Credits", "components": [ { "type": "Text" }, { "type": "LoadCredits" } ] },
        { "name": "Content" },
        { "name": "Assets", "components": [ { "type": "LoadAssetsInfo", "scrollContent": { "object": "Content" },
            "lineTemplate": { "template": "test/TextLine" } } ] } ] })");
    Testing::RunFrames(1);
    EXPECT_EQ(Find("Credits")->GetComponent<Engine::Text>()->text(),
              "Orvane\n\nDesign, code and art: the Orvane team\n");
    const auto& lines = Find("Content")->Children();
    // "Content" starts without children, so these three were made from the line template. The
    // ASSERT keeps the indexing below within range.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->GetComponent<Engine::Text>()->text(), "Art: Orvane team");
    EXPECT_EQ(lines[2]->GetComponent<Engine::Text>()->text(), "Font: DejaVu Sans");
}

TEST_F(DisplayExtrasTest, MenusTurnOnlyToLandscapeAndTheLanguageStepsToTheDefault) {
    Engine::Localization::SetLanguages({"English", "Français"});
    Testing::BuildScene(R"({ "objects": [
        { "name": "Rotation", "components": [ { "type": "ScreenRotationgSetting" } ] },
        { "name": "Language", "components": [ { "type": "LocalizationManager", "DefaultLanguage": "Français" } ] } ] })");
    // Building the scene does not set the orientations yet. They change when the component starts
    // in the first frame.
    EXPECT_EQ(Engine::Screen::AllowedOrientations(), "");
    Testing::RunFrames(1);
    EXPECT_EQ(Engine::Screen::AllowedOrientations(), "LandscapeLeft LandscapeRight");
    // The language steps through the list: "English" is logged once on the way to the default
    // "Français".
    EXPECT_EQ(Testing::CountLogLines("English"), 1);
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "Français");
}

TEST_F(DisplayExtrasTest, StartingAGameFromTheMenuStopsMenuInputAndPlaysItsSequence) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Event System" },
        { "name": "New Game", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "Click", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "Menu Music", "components": [ { "type": "FeedbackSequence" } ] },
        { "name": "Music", "components": [ { "type": "MainMenuBGMManager",
            "bgmFeedbacks": { "object": "Menu Music", "component": "FeedbackSequence" } } ] },
        { "name": "Buttons", "components": [ { "type": "MainMenuButtonManager",
            "_loadNewGameFeedback": { "object": "New Game", "component": "FeedbackSequence" },
            "_eventSystem": { "object": "Event System" },
            "buttonClockSoundFeedback": { "object": "Click", "component": "FeedbackSequence" } } ] } ] })");
    std::vector<std::string> played;
    // The listener captures nothing and reaches the list through this static pointer, which is set
    // anew on each run because `played` is a local.
    static std::vector<std::string>* sink;
    sink = &played;
    // Only the address matters: it is the owner under which the listener is added and later
    // removed.
    int marker = 0;
    Engine::FeedbackSequence::PlayListener listener = [](void*, Engine::FeedbackSequence& s) {
        sink->push_back(s.gameObject().Name());
    };
    // Added before the first frame, so a sequence played while the components start would be heard
    // too.
    Engine::FeedbackSequence::AddPlayListener(&marker, listener);
    Testing::RunFrames(1);
    EXPECT_EQ(Engine::Screen::AllowedOrientations(), "LandscapeLeft LandscapeRight");
    // The menu music waits a little: nothing has played after one frame, but it has within the
    // next half second.
    EXPECT_TRUE(played.empty());
    Testing::RunSeconds(0.5);
    EXPECT_EQ(played, (std::vector<std::string>{"Menu Music"}));

    auto* buttons = Find("Buttons")->GetComponent<Quillon::MainMenuButtonManager>();
    buttons->PlayButtonClickSound();
    buttons->StartGame();
    // The order counts here: the click sounds when it is called, and starting the game then plays
    // its own sequence.
    EXPECT_EQ(played, (std::vector<std::string>{"Menu Music", "Click", "New Game"}));
    EXPECT_FALSE(Find("Event System")->activeSelf());
    EXPECT_EQ(Testing::CountLogLines("<color=red>StartGame!</color>"), 1);
    // The listener must go before `played` and `marker` leave scope, or a later play would write
    // through a dangling pointer. The checks in between are EXPECTs, so a failed one cannot skip
    // this line.
    Engine::FeedbackSequence::RemovePlayListener(&marker, listener);
}

} // namespace
