// The main menu and each of its sub-menus fit every window a player may have, phone to desktop, and still
// fit after the window changes size: nothing leaves the screen, nothing overlaps, every text fits its
// place and stays readable.
#include "shell/MainMenu.h"
#include "shell/PlayerMenu.h"
#include "shell/SaveInfo.h"
#include "shell/SaveLoadManager.h"
#include "shell/ShellFolder.h"

#include "platform/app/Application.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/LayoutCheck.h"
#include "support/TestWorld.h"

#include <stdexcept>
#include <string>

using Orvane::MainMenu;

namespace {

struct Screen {
    int width, height;
};

const Screen Screens[] = {{540, 960},  {540, 1200}, {400, 900}, {768, 1024},
                          {1024, 768}, {1280, 720}, {960, 540}, {1920, 1080}};

std::string Name(Screen s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class MainMenuLayout : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Content::ClearCaches();
        // A long coin balance and high scores, so the texts are measured at their widest.
        Orvane::SaveInfo info;
        info.AccumulatedCoins = 1234567;
        for (int i = 0; i < 3; ++i)
            info.SavedLevels.push_back(Orvane::SavedLevel{Orvane::LevelStatus::Completed, 1234567, 0, 0});
        ASSERT_TRUE(Orvane::SaveLoadManager::SaveFile(Orvane::SaveLoadManager::SaveFileName, info));
    }
    void TearDown() override {
        Testing::ResetWorld();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShellFolder::TearDown();
    }
    static void Frame() { Engine::Application::RunFrame(1 / 60.f); }
    static Engine::GameObject& Find(const std::string& path) {
        // Every path named here is in the shipped content: a missing one ends the test.
        Engine::GameObject* o = Engine::SceneManager::GetActiveScene().Find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    static MainMenu& Menu() { return *Find("Main Menu").GetComponent<MainMenu>(); }
    static void ExpectFits(const std::string& canvas) {
        Engine::GameObject& panel = Find("Menu Canvas/" + canvas);
        EXPECT_TRUE(panel.activeInHierarchy()) << canvas << " is not shown";
        for (const std::string& fault : Testing::LayoutFaults(panel, {Testing::ScreenBounds()}))
            ADD_FAILURE() << canvas << ": " << fault;
    }
    // The main canvas, then each sub-menu in turn (every ship of the ships menu), then back.
    static void ExpectEveryCanvasFits() {
        ExpectFits("Main");
        const char* subMenus[] = {"Levels", "Ships", "Settings", "Quit"};
        for (int i = 0; i < 4; ++i) {
            Menu().EnableCanvas(i);
            Frame();
            ExpectFits(subMenus[i]);
            if (std::string(subMenus[i]) == "Ships") {
                auto* ships = Find("Main Menu").GetComponent<Orvane::PlayerMenu>();
                ASSERT_NE(ships, nullptr);
                for (int ship = 1; ship < 3; ++ship) {
                    ships->NextAvatar();
                    Frame();
                    ExpectFits("Ships");
                }
            }
        }
        Menu().EnableMainMenuCanvas();
        Frame();
    }
};

TEST_F(MainMenuLayout, EveryCanvasFitsEveryWindow) {
    for (Screen screen : Screens) {
        SCOPED_TRACE(Name(screen));
        Engine::Graphics::SetScreenSize(screen.width, screen.height);
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(0);
        Frame();
        Frame();
        ExpectEveryCanvasFits();
    }
}

TEST_F(MainMenuLayout, EveryCanvasFitsAfterTheWindowChangesSize) {
    Engine::Graphics::SetScreenSize(540, 960);
    Engine::SceneManager::LoadBuildList();
    Engine::SceneManager::LoadSceneNow(0);
    Frame();
    for (Screen screen : Screens) {
        SCOPED_TRACE("resized to " + Name(screen));
        Engine::Graphics::SetScreenSize(screen.width, screen.height);
        Frame();
        ExpectEveryCanvasFits();
    }
}

} // namespace
