// The main menu and each of its sub-menus fit every window a player may have, phone to desktop, and still
// fit after the window changes size: nothing leaves the screen, nothing overlaps, every text fits its
// place and stays readable.
#include "platform/app/Replay.h"
#include "shell/MainMenu.h"
#include "shell/PlayerMenu.h"
#include "shell/SaveInfo.h"
#include "shell/SaveLoadManager.h"
#include "shell/ShellFolder.h"

#include "platform/app/Application.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"
#include "support/LayoutCheck.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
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
        // Saved replays with the longest names and scores the list shows (a list reads only headers).
        std::filesystem::create_directories(temp.Path() / "Replays");
        const char* levels[] = {"Infinite", "Level2", "Level1"};
        for (int i = 0; i < 3; ++i) {
            nlohmann::json header = {{"format", "orvane-replay"},
                                     {"formatVersion", Engine::ReplayHeader::CurrentFormatVersion},
                                     {"gameVersion", "0"},
                                     {"contentHash", "0"},
                                     {"seed", 1},
                                     {"frames", 1},
                                     {"screenWidth", 540},
                                     {"screenHeight", 960},
                                     {"bodyBytes", 1},
                                     {"bodyHash", "0"},
                                     {"game",
                                      {{"level", 1},
                                       {"levelName", levels[i]},
                                       {"ship", "Hornet"},
                                       {"score", 12345678},
                                       {"date", "2026-12-24T09:52:44Z"}}}};
            Testing::WriteBytes(temp.Path() / "Replays" / (std::string(levels[i]) + ".replay"),
                                header.dump() + "\n\x13");
        }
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
        // Every control the screen offers can be reached: nothing lies over its middle, where the mouse
        // would press it and where the keys' focus looks for it.
        for (Engine::Selectable* s : Engine::Selectable::All()) {
            if (!s->IsInteractable() || !s->gameObject().activeInHierarchy() ||
                !IsInside(s->gameObject(), panel))
                continue;
            const auto* rect = s->gameObject().GetComponent<Engine::UIRect>();
            if (!rect) continue;
            const Engine::Vector2 middle = rect->ScreenRect().Center();
            if (!Engine::Canvas::IsCovered(s->gameObject(), middle)) continue;
            const Engine::GameObject* over = Engine::Canvas::Raycast(middle);
            ADD_FAILURE() << canvas << ": " << s->gameObject().Name() << " lies under "
                          << (over ? over->Name() : std::string("something"));
        }
    }
    static bool IsInside(const Engine::GameObject& object, const Engine::GameObject& panel) {
        for (const Engine::GameObject* g = &object; g; g = g->Parent())
            if (g == &panel) return true;
        return false;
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
        // The screens the menu builds in code, found by name; the replay list with its rows when there are.
        if (std::filesystem::exists(Engine::DataFolder::Path() / "Replays")) {
            EXPECT_NE(Find("Menu Canvas/Replays/Scroll/Content").transform.Find("Replay 3"), nullptr);
        }
        for (const char* name : {"Replays", "Controls", "Practice"}) {
            int index = -1;
            for (std::size_t i = 0; i < Menu().Canvases().size(); ++i)
                if (Menu().Canvases()[i].CanvasName == name) index = static_cast<int>(i);
            ASSERT_GE(index, 0) << name;
            Menu().EnableCanvas(index);
            Frame();
            ExpectFits(name);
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
    std::filesystem::remove_all(temp.Path() / "Replays"); // the replay list as it first is: empty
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
