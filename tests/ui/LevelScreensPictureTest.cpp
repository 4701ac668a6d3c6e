// One picture per level screen, drawn offscreen with the software renderer from the shipped interface and
// compared with the pictures kept in tests/fixtures/ui within a tolerance for font rasterisation. A screen
// that comes out blank, shifted or with the wrong texts fails. A missing reference fails too, and this run's
// picture is left in the working folder for a look. The display is kept at a phone's portrait shape, a
// tall phone's and a landscape window's, where a vertical level's display keeps to the strip of its field.
#include "level/Level.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "shell/GameManager.h"
#include "support/PictureCheck.h"
#include "support/TestWorld.h"
#include "ui/LevelUI.h"

#include "../platform/io/TempFolder.h"

#include <string>

using namespace Orvane;

namespace {

class LevelScreensPicture : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
    }
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        WorldTest::TearDown();
        Engine::DataFolder::ClearOverride();
    }
    // The shipped game's first level, entered from the main menu at this screen size.
    void Play(int width, int height) {
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        Engine::Graphics::SetScreenSize(width, height);
        Engine::SceneManager::LoadSceneNow(0); // from the main menu, so the results are recorded
        Testing::RunFrames(2);
        // A returning player: the how-to-play card was dismissed on an earlier start.
        GameManager::Instance()->CurrentGameSettings().HasSeenHowToPlay = true;
        Engine::SceneManager::LoadSceneNow(1);
        Testing::RunFrames(2);
        ASSERT_NE(LevelUI::Instance(), nullptr);
    }
    static void ExpectPicture(const std::string& name) {
        Testing::RunFrames(1);
        Testing::ExpectInterfaceLooksAsKept("level_" + name);
    }
    Testing::TempFolder data;
};

} // namespace

TEST_F(LevelScreensPicture, EachScreenLooksAsKept) {
    Play(270, 480);
    Level* level = Level::Instance();
    level->AddScore(1250);
    level->AddCoins(7);
    ExpectPicture("hud");
    LevelUI::Instance()->Pause();
    ExpectPicture("pause");
    LevelUI::Instance()->Resume();
    level->RaiseOnGameOver();
    ExpectPicture("game_over");
}

TEST_F(LevelScreensPicture, TheLevelCompleteScreenLooksAsKept) {
    Play(270, 480);
    Level::Instance()->AddScore(4200);
    Level::Instance()->RaiseOnLevelEnd();
    ExpectPicture("level_complete");
}

TEST_F(LevelScreensPicture, TheDisplayLooksAsKeptOnATallPhoneAndOnALandscapeWindow) {
    struct Case {
        int width, height;
        const char* name;
    };
    for (Case c : {Case{270, 600, "hud_tall_phone"}, Case{640, 360, "hud_landscape"}}) {
        SCOPED_TRACE(c.name);
        Play(c.width, c.height);
        Level::Instance()->AddScore(1250);
        Level::Instance()->AddCoins(7);
        ExpectPicture(c.name);
    }
}
