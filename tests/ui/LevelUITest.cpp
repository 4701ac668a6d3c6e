/*
 * Drives the level's interface through simulated key presses and direct calls, and checks what a
 * player would notice: the screens shown, their texts, the focused row, the time scale and the
 * ship's position. The main fixture goes from the menu to the first level and keeps the interface
 * events in the order they were raised. Keys are fed first and a frame is run afterwards, because
 * a frame reads what was fed before it. The last two tests build worlds of their own, one for an
 * infinite level and one for an event system that outlives its scene.
 */
#include "ui/LevelUI.h"
#include "agents/Player.h"
#include "core/EventArgs.h"
#include "level/Level.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/SaveLoadManager.h"
#include "support/ShippedGame.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <limits>
#include <optional>
#include <vector>

using namespace Orvane;

namespace {

// The first level of the shipped game, with its real interface, in a data folder of its own.
class LevelUITest : public Testing::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // From the main menu, as a player does: its game manager knows the level range.
        Engine::SceneManager::LoadSceneNow(0);
        Testing::RunFrames(2);
        Engine::SceneManager::LoadSceneNow(1);
        // The event belongs to the class, not to an instance, so it can be subscribed before the
        // interface is looked up. Doing it before the start-up frames means that an event raised
        // during start-up would be recorded too.
        LevelUI::OnUIEvent.Subscribe(CoreDelegate::Bind<&LevelUITest::OnUIEvent>(this));
        Testing::RunFrames(2); // start-up
        ui = LevelUI::Instance();
        level = Level::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override {
        // The event is static and outlives this fixture, so the delegate bound to it has to go
        // before the fixture is destroyed. Clear drops the other subscribers as well.
        LevelUI::OnUIEvent.Clear();
        // The key state sits in the shared Input instance; without the release the next test could
        // begin with Escape held. It runs a frame, so it comes before the base class tears the
        // world down.
        ReleaseCancel();
        ShippedGameTest::TearDown();
    }
    void OnUIEvent(const LevelUIEventArgs* args) { events.push_back(args->UIEvent); }
    // One frame with Escape down and one with it up, so two calls in a row are two separate
    // presses and not one long one.
    void PressCancel() {
        Feed(true);
        Testing::RunFrames(1);
        ReleaseCancel();
    }
    void ReleaseCancel() {
        Feed(false);
        Testing::RunFrames(1);
    }
    static void Feed(bool down) {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetKey(Engine::Key::Escape, down);
        input.EndFeed(1.0f / 60); // the next frame reads what was fed
    }
    // False for an inactive object or parent, and also for a path that finds nothing.
    static bool Shown(const char* path) {
        Engine::GameObject* o = Engine::World::ActiveScene().Find(std::string("Level Interface/") + path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const char* path) {
        Engine::GameObject* o = Engine::World::ActiveScene().Find(std::string("Level Interface/") + path);
        return o && o->GetComponent<Engine::Text>() ? o->GetComponent<Engine::Text>()->text() : "<none>";
    }

    // Frames with `key` held, then one with it let go.
    static void Hold(Engine::Key key, int frames) {
        // The key is fed anew before each frame, so one feed belongs to one frame.
        for (int i = 0; i < frames; ++i) {
            Engine::Input& input = Engine::Input::Instance();
            input.BeginFeed();
            input.SetKey(key, true);
            input.EndFeed(1.0f / 60);
            Testing::RunFrames(1);
        }
        // The closing frame without the key makes the next Hold of the same key a new press; the
        // row-by-row focus checks depend on that.
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetKey(key, false);
        input.EndFeed(1.0f / 60);
        Testing::RunFrames(1);
    }
    // Empty both when there is no current event system and when nothing is selected.
    static std::string Focused() {
        Engine::EventSystem* system = Engine::EventSystem::Current();
        Engine::GameObject* g = system ? system->currentSelectedGameObject() : nullptr;
        return g ? g->Name() : "";
    }
    float ShipX() const { return level->PlayerComp()->transform().position().x; }

    // Both belong to the loaded scene and are only borrowed; after another scene load they have to
    // be looked up again.
    LevelUI* ui = nullptr;
    Level* level = nullptr;
    std::vector<LevelUIEvent> events;
};

} // namespace

// A second cancel does not toggle the pause off. It raises the same event again, and only Resume
// hides the screen and sets the time scale back to 1.
TEST_F(LevelUITest, CancelTwicePausesTwiceAndTheScreenAndTimeStayStopped) {
    PressCancel();
    EXPECT_TRUE(Shown("Pause Screen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    PressCancel();
    EXPECT_TRUE(Shown("Pause Screen"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(events, (std::vector<LevelUIEvent>{LevelUIEvent::PauseButtonPressed,
                                                 LevelUIEvent::PauseButtonPressed}));
    ui->Resume();
    EXPECT_FALSE(Shown("Pause Screen"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// While the level is played the arrow keys and Enter belong to the ship; the pause screen takes them, row by
// row, and gives them back on resume.
TEST_F(LevelUITest, TheArrowKeysSteerTheShipWhilePlayedAndMoveFocusOnlyOnThePauseScreen) {
    ASSERT_NE(level->PlayerComp(), nullptr);
    float before = ShipX();
    // Enter is among the keys to show that it submits nothing during play: no focus, no pause
    // screen and no event.
    for (Engine::Key key : {Engine::Key::Right, Engine::Key::Up, Engine::Key::Return}) {
        Hold(key, 10);
        EXPECT_EQ(Focused(), "") << static_cast<int>(key);
    }
    EXPECT_GT(ShipX(), before + 0.1f);
    EXPECT_FALSE(Shown("Pause Screen"));
    EXPECT_TRUE(events.empty());

    PressCancel();
    ASSERT_TRUE(Shown("Pause Screen"));
    EXPECT_EQ(Focused(), "Resume");
    const float paused = ShipX();
    std::vector<std::string> visited{Focused()};
    // Five presses for five rows: the first four walk from Resume to Effects, and the fifth stays
    // on Effects, so focus does not wrap round. Four presses up then lead back to Resume.
    for (int i = 0; i < 5; ++i) {
        Hold(Engine::Key::Down, 1);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Resume", "Retry", "Main Menu", "Music", "Effects", "Effects"}));
    for (int i = 0; i < 4; ++i)
        Hold(Engine::Key::Up, 1);
    EXPECT_EQ(Focused(), "Resume");
    // The presses that moved the focus must not have moved the ship.
    EXPECT_FLOAT_EQ(ShipX(), paused);

    Hold(Engine::Key::Return, 1); // Submit on Resume
    EXPECT_FALSE(Shown("Pause Screen"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Focused(), "");
    Hold(Engine::Key::Left, 10);
    EXPECT_EQ(Focused(), "");
    EXPECT_LT(ShipX(), paused - 0.1f);
}

// Each case presses Down once less than it has rows, so the first focus and each move are
// compared. For "game over" that is one press, from Retry to Main Menu.
TEST_F(LevelUITest, TheGameOverAndLevelCompleteScreensTakeFocusRowByRow) {
    // The level's end is raised by a plain call, not a pointer to a member: GCC's vptr check of the
    // sanitizer build miscompiles a call through a member pointer here.
    struct Case {
        const char* name;
        bool levelEnd;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"game over", false, {"Retry", "Main Menu"}},
        {"level complete", true, {"Next Level", "Retry", "Main Menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.levelEnd) {
            // A fresh level: the game-over screen is over for good.
            Engine::SceneManager::LoadSceneNow(1);
            Testing::RunFrames(2);
            // The pointer from SetUp belonged to the scene that was just replaced.
            level = Level::Instance();
        }
        ASSERT_NE(level, nullptr);
        if (c.levelEnd)
            level->RaiseOnLevelEnd();
        else
            level->RaiseOnGameOver();
        // Read without a frame in between: the screen takes its focus while the event is being
        // raised.
        std::vector<std::string> visited{Focused()};
        for (std::size_t i = 1; i < c.rows.size(); ++i) {
            Hold(Engine::Key::Down, 1);
            visited.push_back(Focused());
        }
        EXPECT_EQ(visited, c.rows);
    }
}

TEST_F(LevelUITest, GameOverRecordsTheResultsShowsBothScoresAndIgnoresCancel) {
    GameManager* manager = GameManager::Instance();
    // Lower than the 800 scored below, so the high score on the card shows that the record was
    // replaced. Entry 0 is the record of the level at build index 1.
    manager->CurrentSaveInfo().SavedLevels.at(0).HighScore = 500;
    manager->SetAccumlatedCoins(40);
    // The same 40 as the balance, so the run's 12 coins must bring it to 40 + 12 = 52, while the
    // HUD counts only the run's own 12.
    ui->SetCoinsAtStart(40);
    level->AddScore(800);
    level->AddCoins(12);
    EXPECT_EQ(TextOf("HUD/Score"), "Score : 800");
    EXPECT_EQ(TextOf("HUD/Coins"), "Coins : 12");
    level->RaiseOnGameOver();
    EXPECT_TRUE(Shown("Game Over Screen"));
    EXPECT_EQ(TextOf("Game Over Screen/Card/CurrentScore"), "800");
    EXPECT_EQ(TextOf("Game Over Screen/Card/HighScore"), "800");
    EXPECT_EQ(manager->AccumlatedCoins(), 52);
    EXPECT_FALSE(Shown("Virtual Controls"));
    // Drops what was recorded so far, so the empty list below speaks for the cancel alone.
    events.clear();
    PressCancel();
    EXPECT_FALSE(Shown("Pause Screen"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// A balance near the top of int plus a run's coins stops at the top, on screen and in the saved record.
TEST_F(LevelUITest, TheCoinBalanceSaturatesInsteadOfOverflowing) {
    constexpr int Top = std::numeric_limits<int>::max();
    GameManager* manager = GameManager::Instance();
    manager->SetAccumlatedCoins(Top - 5);
    // The run's 12 coins would pass the top by 7.
    ui->SetCoinsAtStart(Top - 5);
    level->AddCoins(12);
    level->AddScore(Top);
    level->AddScore(Top);
    EXPECT_EQ(level->CurrentScore(), Top);
    level->RaiseOnGameOver();
    EXPECT_EQ(manager->AccumlatedCoins(), Top);
    // Read back from the file straight after the raise, so the record must be written before the
    // raise returns.
    std::optional<SaveInfo> saved = SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->AccumulatedCoins, Top);
    EXPECT_EQ(saved->SavedLevels.at(0).HighScore, Top);
}

TEST_F(LevelUITest, AFiniteLevelsEndShowsTheLevelCompleteScreen) {
    level->AddScore(1234);
    level->RaiseOnLevelEnd();
    EXPECT_TRUE(Shown("Level Complete Screen"));
    EXPECT_EQ(TextOf("Level Complete Screen/Card/CurrentScore"), "1234");
    // The whole list is compared: neither the start-up nor the added score may have raised an
    // event of its own.
    EXPECT_EQ(events, std::vector<LevelUIEvent>{LevelUIEvent::LevelCompleteAppear});
}

TEST_F(LevelUITest, LeavingAPausedLevelRestoresTheTimeScale) {
    ui->Pause();
    // If time were not stopped here, the value 1 after Retry would prove nothing.
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    ui->Retry();
    // No frame runs after Retry, so the call itself must restore the time scale.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(events.back(), LevelUIEvent::RetryButtonPressed);
}

using LevelUIInfinite = Testing::WorldTest;

TEST_F(LevelUIInfinite, TheEndOfAnInfiniteSubLevelOpensNoLevelCompleteScreen) {
    Testing::TempFolder data;
    // This test has the plain world fixture, so it sets the data folder, content root, layer
    // matrix and build list itself before it loads a scene.
    Engine::DataFolder::SetOverride(data.Path());
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Physics2D::LoadLayerMatrix();
    Engine::SceneManager::LoadBuildList();
    Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene("Infinite"));
    Testing::RunFrames(2);
    ASSERT_TRUE(Level::IsUsingInfiniteSpawner());
    Level::Instance()->RaiseOnLevelEnd();
    Engine::GameObject* screen = Engine::World::ActiveScene().Find("Level Interface/Level Complete Screen");
    // Asserted apart from the activity, so that a hidden screen is not confused with a missing
    // one.
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_TRUE(LevelUI::Instance()->IsPauseAllowed());
    // The world is reset while the override still holds, so anything saved as the scene goes down
    // would land in the temporary folder.
    Testing::ResetWorld();
    Engine::DataFolder::ClearOverride();
}

using LevelUIKeys = Testing::WorldTest;

// The level holds the arrow keys back from an event system that may outlive it (one kept across scene
// loads): leaving the level gives them back, so the next scene's menus can be worked with the keys.
TEST_F(LevelUIKeys, LeavingTheLevelGivesTheKeysBackToAnEventSystemThatStays) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Kept", "components": [ { "type": "EventSystem" } ] },
      { "name": "Level UI", "components": [ { "type": "LevelUI" } ] } ] })");
    Engine::GameObject* kept = Engine::World::ActiveScene().Find("Kept");
    Engine::GameObject::DontDestroyOnLoad(kept);
    Testing::RunFrames(2);
    auto* system = kept->GetComponent<Engine::EventSystem>();
    // The interface switched navigation off as it started; Pause and Resume then switch it on and
    // off again.
    EXPECT_FALSE(system->sendNavigationEvents);
    LevelUI::Instance()->Pause();
    EXPECT_TRUE(system->sendNavigationEvents);
    LevelUI::Instance()->Resume();
    EXPECT_FALSE(system->sendNavigationEvents);

    Engine::World::ReplaceScenes("Next", -1);
    EXPECT_EQ(LevelUI::Instance(), nullptr);
    // Navigation was off just before the scenes were replaced, so it is the interface's leaving
    // that turned it on.
    EXPECT_TRUE(system->sendNavigationEvents);
}
