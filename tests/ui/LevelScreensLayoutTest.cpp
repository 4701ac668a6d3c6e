// The level's display and its screens fit every window a player may have, phone to desktop, and still fit
// after the window changes size: nothing leaves the screen (or, in a vertical level, the strip the level
// is shown in), nothing overlaps, every text fits its place and stays readable.
#include "level/Level.h"
#include "level/Practice.h"
#include "platform/app/Replay.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/Replays.h"
#include "space/LevelCamera.h"
#include "support/LayoutCheck.h"
#include "support/ShippedGame.h"
#include "support/TestWorld.h"
#include "ui/LevelUI.h"

#include "../platform/io/TempFolder.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

using namespace Orvane;

namespace {

struct Screen {
    int width, height;
};

const Screen Screens[] = {{540, 960},  {540, 1200}, {400, 900}, {768, 1024},
                          {1024, 768}, {1280, 720}, {960, 540}, {1920, 1080}};

std::string Name(Screen s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class LevelScreensLayout : public Testing::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // As the game plays: the run is recorded (the game-over and level-complete screens offer "Save
        // replay"), and in practice (the display shows "PRACTICE"), so those are measured too.
        recorder.Start(Engine::Input::Instance());
        Replays::SetSession(Replays::Session{&recorder, 1, 540, 960, {}});
        Practice::Begin({});
    }
    void TearDown() override {
        Practice::End();
        Replays::SetSession(std::nullopt);
        recorder.Stop();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShippedGameTest::TearDown();
    }
    // From the main menu, as a player comes, so the game manager knows the levels.
    void Play(const char* scene, Screen screen) {
        Engine::Graphics::SetScreenSize(screen.width, screen.height);
        Engine::SceneManager::LoadSceneNow(0);
        Testing::RunFrames(2);
        Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene(scene));
        Testing::RunFrames(2);
        ASSERT_NE(LevelUI::Instance(), nullptr);
        ASSERT_NE(Level::Instance(), nullptr);
        // Long numbers, so the texts are measured at their widest.
        Level::Instance()->AddScore(1234567);
        Level::Instance()->AddCoins(1234);
        Testing::RunFrames(1);
    }
    static Engine::GameObject& Find(const char* path) {
        // Every path named here is in the shipped content: a missing one ends the test.
        Engine::GameObject* o = Engine::World::ActiveScene().Find(std::string("Level Interface/") + path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    // A vertical level keeps its interface within the strip its field is shown in; a horizontal level
    // uses the whole screen.
    static Engine::Rect Bounds() {
        Engine::Rect screen = Testing::ScreenBounds();
        if (!Level::IsVertical()) return screen;
        const Engine::Camera* camera = LevelCamera::Instance()->GetComponent<Engine::Camera>();
        Engine::Rect strip = camera->Geometry().ViewportPixels();
        return {strip.x, 0, strip.width, screen.height};
    }
    static void ExpectFits(const char* what, const char* path) {
        Engine::GameObject& panel = Find(path);
        EXPECT_TRUE(panel.activeInHierarchy()) << what << " is not shown";
        for (const std::string& fault : Testing::LayoutFaults(panel, {Bounds()}))
            ADD_FAILURE() << what << ": " << fault;
    }
    void ExpectEveryScreenFits(const char* scene) {
        if (std::string(scene) == "Infinite") {
            // The infinite level announces each new level on the display, as its spawner writes it.
            Engine::GameObject& label = Find("HUD/Level Label");
            label.SetActive(true);
            label.GetComponent<Engine::Text>()->SetText("Level 128");
        }
        Find("HUD/Practice"); // shown in practice
        ExpectFits("display", "HUD");
        ExpectFits("on-screen controls", "Virtual Controls");
        LevelUI::Instance()->Pause();
        ExpectFits("pause screen", "Pause Screen");
        LevelUI::Instance()->Resume();
        if (std::string(scene) != "Infinite") {
            Level::Instance()->RaiseOnLevelEnd();
            ExpectFits("level-complete screen", "Level Complete Screen");
            Find("Level Complete Screen/Card/Save Replay");
            Find("Level Complete Screen").SetActive(false);
        }
        Level::Instance()->RaiseOnGameOver();
        ExpectFits("game-over screen", "Game Over Screen");
        Find("Game Over Screen/Card/Save Replay");
    }
    Engine::ReplayRecorder recorder;
};

TEST_F(LevelScreensLayout, EveryScreenFitsEveryWindow) {
    for (const char* scene : {"Level1", "Infinite"})
        for (Screen screen : Screens) {
            SCOPED_TRACE(std::string(scene) + " at " + Name(screen));
            Play(scene, screen);
            ExpectEveryScreenFits(scene);
        }
}

// What shows over the field in every finite level (its title at the start, the how-to-play card on a first
// start, the boss's bar and warning when it comes) keeps to the field's strip and stays readable.
TEST_F(LevelScreensLayout, TheTitleTheHowToPlayCardAndTheBossDisplayFitEveryWindow) {
    Practice::End(); // an ordinary first start: practice shows no card
    for (const char* scene : {"Level1", "Level2", "Level3", "Level4", "Level5"})
        for (Screen screen : Screens) {
            SCOPED_TRACE(std::string(scene) + " at " + Name(screen));
            Play(scene, screen);
            Engine::GameObject* title = Engine::World::ActiveScene().Find("Level Banners/Level Title");
            Engine::GameObject* card = Engine::World::ActiveScene().Find("How To Play/Panel");
            Engine::GameObject* boss = Engine::World::ActiveScene().Find("Boss Interface/Frame");
            ASSERT_TRUE(title && card && boss);
            EXPECT_TRUE(title->activeInHierarchy()) << "no title at the start";
            EXPECT_TRUE(card->activeInHierarchy()) << "no how-to-play card on a first start";
            for (Engine::GameObject* panel : {title, card})
                for (const std::string& fault : Testing::LayoutFaults(*panel, {Bounds()}))
                    ADD_FAILURE() << panel->Name() << ": " << fault;
            card->SetActive(false);
            // The boss's display as it is when the boss glides in.
            Engine::GameObject* bar = Engine::World::ActiveScene().Find("Boss Interface/Frame/Boss Bar");
            Engine::GameObject* warning = Engine::World::ActiveScene().Find("Boss Interface/Frame/Warning");
            ASSERT_TRUE(bar && warning);
            boss->SetActive(true);
            bar->SetActive(true);
            warning->SetActive(true);
            for (const std::string& fault : Testing::LayoutFaults(*boss, {Bounds()}))
                ADD_FAILURE() << "boss display: " << fault;
            // The bar sits under the display's own bars and above the boss, which holds a quarter of the
            // field's height down from the top.
            const Engine::Rect hud = Find("HUD").GetComponent<Engine::UIRect>()->ScreenRect();
            const Engine::Rect shield = Find("HUD/Shield Bar").GetComponent<Engine::UIRect>()->ScreenRect();
            const Engine::Rect frame = bar->GetComponent<Engine::UIRect>()->ScreenRect();
            EXPECT_LE(frame.y + frame.height, shield.y + 0.5f) << "the boss bar covers the display";
            EXPECT_GE(frame.y, hud.y + hud.height * 0.75f) << "the boss bar is down over the boss";
        }
}

TEST_F(LevelScreensLayout, TheDisplayFitsAgainAfterTheWindowChangesSize) {
    for (const char* scene : {"Level1", "Infinite"}) {
        Play(scene, {540, 960});
        for (Screen screen : Screens) {
            SCOPED_TRACE(std::string(scene) + " resized to " + Name(screen));
            Engine::Graphics::SetScreenSize(screen.width, screen.height);
            Testing::RunFrames(1);
            ExpectFits("display", "HUD");
            ExpectFits("on-screen controls", "Virtual Controls");
        }
        // And the screens opened after a resize fit too.
        Engine::Graphics::SetScreenSize(1280, 720);
        Testing::RunFrames(1);
        SCOPED_TRACE(std::string(scene) + " resized to 1280x720");
        LevelUI::Instance()->Pause();
        ExpectFits("pause screen", "Pause Screen");
        LevelUI::Instance()->Resume();
        Level::Instance()->RaiseOnGameOver();
        ExpectFits("game-over screen", "Game Over Screen");
    }
}

// On a landscape window a vertical level's display keeps to the strip of its field, and on a tall phone
// it is not wider than the screen.
TEST_F(LevelScreensLayout, AVerticalLevelsDisplayMatchesTheStripOfItsField) {
    for (Screen screen : Screens) {
        SCOPED_TRACE(Name(screen));
        Play("Level1", screen);
        Engine::Rect hud = Find("HUD").GetComponent<Engine::UIRect>()->ScreenRect();
        Engine::Rect strip = Bounds();
        EXPECT_NEAR(hud.x, strip.x, 0.5f);
        EXPECT_NEAR(hud.width, strip.width, 0.5f);
        EXPECT_LE(hud.width, static_cast<float>(screen.width) + 0.5f);
    }
}

// A vertical level that names no forced ratio keeps the whole of a portrait screen; turned into a
// landscape window it is shown in a strip all the same, and its display follows the strip.
TEST_F(LevelScreensLayout, AVerticalLevelWithoutAForcedRatioFollowsItsStripAfterAResize) {
    std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/Level1.json");
    nlohmann::json scene = nlohmann::json::parse(file);
    for (auto& object : scene["objects"])
        if (object.contains("components"))
            for (auto& component : object["components"])
                if (component.value("type", std::string()) == "LevelCamera")
                    component["verticalAspectRatio"] = "None";
    Engine::Graphics::SetScreenSize(540, 960);
    Testing::BuildScene(scene.dump());
    Testing::RunFrames(2);
    ASSERT_NE(LevelCamera::Instance(), nullptr);
    ASSERT_EQ(LevelCamera::Instance()->GetVerticalAspectRatio(), VerticalAspectRatio::None);
    for (Screen screen : {Screen{1280, 720}, Screen{1920, 1080}, Screen{540, 1200}}) {
        SCOPED_TRACE(Name(screen));
        Engine::Graphics::SetScreenSize(screen.width, screen.height);
        Testing::RunFrames(1);
        Engine::Rect hud = Find("HUD").GetComponent<Engine::UIRect>()->ScreenRect();
        Engine::Rect strip = Bounds();
        EXPECT_NEAR(hud.x, strip.x, 0.5f);
        EXPECT_NEAR(hud.width, strip.width, 0.5f);
        ExpectFits("display", "HUD");
    }
}

// The F11 key in a desktop window, end to end: the window goes fullscreen, the screen size follows, and
// the camera and the display are fitted again; a second F11 brings both back.
TEST_F(LevelScreensLayout, FullscreenByF11FitsTheLevelAgainBothWays) {
    Engine::Window window;
    Engine::Render::WindowSettings settings;
    settings.width = 540;
    settings.height = 960;
    settings.accelerated = false;
    settings.vsync = false;
    ASSERT_TRUE(window.OpenDesktop(settings));
    Engine::Input& input = Engine::Input::Instance();
    auto frame = [&] {
        input.BeginFeed();
        window.PumpEvents(input);
        input.EndFeed(1 / 60.f);
        Testing::RunFrames(1);
        window.Draw();
    };
    auto pressF11 = [&] {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.state = SDL_PRESSED;
        press.key.keysym.sym = SDLK_F11;
        press.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&press);
        SDL_Event release = press;
        release.type = SDL_KEYUP;
        release.key.state = SDL_RELEASED;
        SDL_PushEvent(&release);
        frame();
        frame();
    };
    Play("Level1", {540, 960});
    frame();
    const Engine::Rect field = LevelCamera::Instance()->Viewfield();
    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "fullscreen" : "windowed again");
        pressF11();
        ASSERT_EQ(window.GetRenderer()->IsFullscreen(), fullscreen);
        EXPECT_EQ(Engine::Graphics::ScreenWidth(), window.GetRenderer()->Width());
        EXPECT_EQ(Engine::Graphics::ScreenHeight(), window.GetRenderer()->Height());
        if (fullscreen) {
            EXPECT_GT(Engine::Graphics::ScreenWidth(), Engine::Graphics::ScreenHeight());
        }
        Engine::Rect shown = LevelCamera::Instance()->GetComponent<Engine::Camera>()->VisibleWorldRect();
        EXPECT_NEAR(shown.width, field.width, 1e-3f);
        EXPECT_NEAR(shown.height, field.height, 1e-3f);
        Engine::Rect hud = Find("HUD").GetComponent<Engine::UIRect>()->ScreenRect();
        EXPECT_NEAR(hud.x, Bounds().x, 0.5f);
        EXPECT_NEAR(hud.width, Bounds().width, 0.5f);
        ExpectFits("display", "HUD");
        ExpectFits("on-screen controls", "Virtual Controls");
    }
}

} // namespace
