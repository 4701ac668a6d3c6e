#include "ui/LevelUI.h"
#include "core/EventArgs.h"
#include "level/Level.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/SaveLoadManager.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <limits>
#include <optional>
#include <vector>

using namespace Orvane;

namespace {

// The first level of the shipped game, with its real interface, in a data folder of its own.
class LevelUITest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        // From the main menu, as a player does: its game manager knows the level range.
        Engine::SceneManager::LoadSceneNow(0);
        Testing::RunFrames(2);
        Engine::SceneManager::LoadSceneNow(1);
        LevelUI::OnUIEvent.Subscribe(CoreDelegate::Bind<&LevelUITest::OnUIEvent>(this));
        Testing::RunFrames(2); // start-up
        ui = LevelUI::Instance();
        level = Level::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(level, nullptr);
    }
    void TearDown() override {
        LevelUI::OnUIEvent.Clear();
        ReleaseCancel();
        WorldTest::TearDown();
        Engine::DataFolder::ClearOverride();
    }
    void OnUIEvent(const LevelUIEventArgs* args) { events.push_back(args->UIEvent); }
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
    static bool Shown(const char* path) {
        Engine::GameObject* o = Engine::World::ActiveScene().Find(std::string("Level Interface/") + path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const char* path) {
        Engine::GameObject* o = Engine::World::ActiveScene().Find(std::string("Level Interface/") + path);
        return o && o->GetComponent<Engine::Text>() ? o->GetComponent<Engine::Text>()->text() : "<none>";
    }

    Testing::TempFolder data;
    LevelUI* ui = nullptr;
    Level* level = nullptr;
    std::vector<LevelUIEvent> events;
};

} // namespace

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

TEST_F(LevelUITest, GameOverRecordsTheResultsShowsBothScoresAndIgnoresCancel) {
    GameManager* manager = GameManager::Instance();
    manager->CurrentSaveInfo().SavedLevels.at(0).HighScore = 500;
    manager->SetAccumlatedCoins(40);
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
    ui->SetCoinsAtStart(Top - 5);
    level->AddCoins(12);
    level->AddScore(Top);
    level->AddScore(Top);
    EXPECT_EQ(level->CurrentScore(), Top);
    level->RaiseOnGameOver();
    EXPECT_EQ(manager->AccumlatedCoins(), Top);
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
    EXPECT_EQ(events, std::vector<LevelUIEvent>{LevelUIEvent::LevelCompleteAppear});
}

TEST_F(LevelUITest, LeavingAPausedLevelRestoresTheTimeScale) {
    ui->Pause();
    ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
    ui->Retry();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(events.back(), LevelUIEvent::RetryButtonPressed);
}

TEST(LevelUIInfinite, TheEndOfAnInfiniteSubLevelOpensNoLevelCompleteScreen) {
    Testing::TempFolder data;
    Testing::ResetWorld();
    Engine::DataFolder::SetOverride(data.Path());
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Physics2D::LoadLayerMatrix();
    Engine::SceneManager::LoadBuildList();
    Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene("Infinite"));
    Testing::RunFrames(2);
    ASSERT_TRUE(Level::IsUsingInfiniteSpawner());
    Level::Instance()->RaiseOnLevelEnd();
    Engine::GameObject* screen = Engine::World::ActiveScene().Find("Level Interface/Level Complete Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_TRUE(LevelUI::Instance()->IsPauseAllowed());
    Testing::ResetWorld();
    Engine::DataFolder::ClearOverride();
}
