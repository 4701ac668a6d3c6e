// The how-to-play card of the shipped levels: a first start shows it over the level while play goes on;
// its button or Submit dismisses it and the settings remember that, so later starts (of any level) leave
// it out; a settings record written before the card existed shows it once more; the level's own screens
// take its place without counting as a dismissal.
#include "ui/HowToPlayPanel.h"

#include "level/Level.h"
#include "level/Practice.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "shell/SaveLoadManager.h"
#include "support/ShippedGame.h"
#include "support/TestWorld.h"
#include "ui/LevelUI.h"

#include "../platform/io/TempFolder.h"

#include <filesystem>
#include <fstream>

using namespace Orvane;

namespace {

class HowToPlayPanelTest : public Testing::ShippedGameTest {
protected:
    void SetUp() override { ShippedGameTest::SetUp(); }
    void TearDown() override {
        Feed(Engine::Key::Return, false);
        ShippedGameTest::TearDown();
        Engine::SceneManager::LoadBuildList();
    }
    // The game as a player starts it: the menu first, then a level.
    static void StartLevel(int buildIndex) {
        Engine::SceneManager::LoadSceneNow(0);
        Testing::RunFrames(2);
        Engine::SceneManager::LoadSceneNow(buildIndex);
        Testing::RunFrames(2);
    }
    static bool CardShown() {
        Engine::GameObject* card = Engine::World::ActiveScene().Find("How To Play/Panel/Card");
        return card && card->activeInHierarchy();
    }
    static void Feed(Engine::Key key, bool down) {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetKey(key, down);
        input.EndFeed(1.0f / 60);
        Testing::RunFrames(1);
    }
    std::optional<GameSettings> Stored() const {
        return SaveLoadManager::LoadFile<GameSettings>(SaveLoadManager::SettingsFileName);
    }
};

TEST_F(HowToPlayPanelTest, AFirstStartShowsTheCardWhilePlayGoesOnAndEitherWayOfDismissingItIsRemembered) {
    enum class By { Button, Submit };
    for (By by : {By::Button, By::Submit}) {
        SCOPED_TRACE(by == By::Button ? "button" : "submit");
        std::filesystem::remove_all(data.Path() / "Save Folder");
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        StartLevel(1);
        ASSERT_TRUE(CardShown());
        // The level is not held up behind it.
        ASSERT_NE(Level::Instance(), nullptr);
        const double before = Engine::Time::time();
        Testing::RunSeconds(1.0);
        EXPECT_GT(Engine::Time::time(), before + 0.9);
        EXPECT_TRUE(CardShown());

        if (by == By::Button) {
            Engine::GameObject* button = Engine::World::ActiveScene().Find("How To Play/Panel/Card/Got It");
            ASSERT_NE(button, nullptr);
            button->GetComponent<Engine::Button>()->Press();
        } else {
            Feed(Engine::Key::Return, true);
            Feed(Engine::Key::Return, false);
        }
        EXPECT_FALSE(CardShown());
        ASSERT_TRUE(Stored());
        EXPECT_TRUE(Stored()->HasSeenHowToPlay);

        // Another level started later leaves it out.
        StartLevel(3);
        EXPECT_FALSE(CardShown());
    }
}

TEST_F(HowToPlayPanelTest, ARecordFromBeforeTheCardShowsItAndTheLevelsScreensTakeItsPlace) {
    std::filesystem::create_directories(data.Path() / "Save Folder");
    std::ofstream(data.Path() / "Save Folder" / "Settings File.json")
        << R"({"DifficultyLevel":1,"MasterVolume":1.0,"MusicVolume":1.0,"SfxVolume":1.0,"IsAutoFiring":false,)"
        << R"("CurrentInputMehtod":0})";
    StartLevel(2);
    ASSERT_TRUE(CardShown());
    LevelUI::Instance()->Pause();
    Testing::RunFrames(1);
    EXPECT_FALSE(CardShown());
    LevelUI::Instance()->Resume();
    Testing::RunFrames(1);
    EXPECT_FALSE(CardShown());
    // Giving way is not a dismissal: the settings still say it was not seen, and the difficulty is kept.
    ASSERT_TRUE(GameManager::IsInitialized());
    EXPECT_FALSE(GameManager::Instance()->CurrentGameSettings().HasSeenHowToPlay);
    EXPECT_EQ(GameManager::Instance()->CurrentGameSettings().DifficultyLevel, 1);
    StartLevel(2);
    EXPECT_TRUE(CardShown());
}

} // namespace

namespace {

// A practice run saves nothing, so a card shown there would come back at every practice; it is not shown,
// and the first ordinary start still shows it.
TEST_F(HowToPlayPanelTest, APracticeRunDoesNotShowTheCard) {
    Engine::SceneManager::LoadSceneNow(0);
    Testing::RunFrames(2);
    Practice::Options options;
    options.untilMainMenu = true;
    Practice::Begin(options);
    Engine::SceneManager::LoadSceneNow(1);
    Testing::RunFrames(2);
    const bool shownInPractice = CardShown();
    Practice::End();
    EXPECT_FALSE(shownInPractice);

    StartLevel(1);
    EXPECT_TRUE(CardShown());
}

} // namespace
