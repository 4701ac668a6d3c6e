// The game run headless with an input script, as CI and demos run it: positions given as fractions of the
// screen land on the screen the run has, its --size (540x960 unless given), with or without a picture.
#include "platform/app/Application.h"
#include "platform/content/Assets.h"
#include "platform/io/DataFolder.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIRect.h"
#include "support/GameRun.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class HeadlessRunTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Engine::DataFolder::ClearOverride();
        WorldTest::TearDown();
    }

    // Where the main menu's start button is at this screen size, as fractions of the screen, measured on
    // the shipped menu laid out here.
    Engine::Vector2 StartButtonAt(int width, int height) {
        Testing::TempFolder data;
        Engine::DataFolder::SetOverride(data.Path());
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Graphics::SetScreenSize(width, height);
        std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/MainMenu.json");
        Testing::BuildScene(std::string(std::istreambuf_iterator<char>(file), {}));
        Testing::RunFrames(1);
        Engine::GameObject* start = Engine::SceneManager::GetActiveScene().Find("Menu Canvas/Main/Start");
        Engine::Vector2 at =
            start ? start->GetComponent<Engine::UIRect>()->ScreenRect().Center() : Engine::Vector2{};
        Testing::ResetWorld();
        Engine::DataFolder::ClearOverride();
        return {at.x / static_cast<float>(width), at.y / static_cast<float>(height)};
    }

    // Runs the game and returns its report, or null when it failed.
    static nlohmann::json Run(const std::string& arguments) { return Testing::ReportOf(arguments); }

    Testing::TempFolder temp;
};

TEST_F(HeadlessRunTest, AClickAtANormalizedPositionLandsWhereTheButtonIsAtTheRunsSize) {
    struct Case {
        const char* name;
        int width, height;
        const char* flags;
    };
    const Case cases[] = {
        {"default size", 540, 960, ""},
        {"given size", 400, 900, "--size 400x900"},
        {"with a picture", 1280, 720, "--size 1280x720 --screenshot '{dir}/menu.png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Vector2 at = StartButtonAt(c.width, c.height);
        ASSERT_GT(at.x, 0.0f);
        std::filesystem::path script = temp.Path() / "click.json";
        nlohmann::json events = nlohmann::json::array();
        events.push_back({{"frame", 5}, {"type", "pointerDown"}, {"normalized", {at.x, at.y}}});
        events.push_back({{"frame", 6}, {"type", "pointerUp"}});
        std::ofstream(script) << nlohmann::json{{"events", events}}.dump();

        std::string flags = c.flags;
        if (auto i = flags.find("{dir}"); i != std::string::npos) flags.replace(i, 5, temp.Path().string());
        std::filesystem::path data = temp.Path() / c.name;
        std::filesystem::create_directories(data);
        nlohmann::json report = Run("--headless --frames 40 --scene MainMenu --data-dir '" + data.string() +
                                    "' --input-script '" + script.string() + "' " + flags);
        ASSERT_FALSE(report.is_null());
        // The click pressed Start: the first level is playing.
        EXPECT_EQ(report.value("buildIndex", -1), 1) << report.dump();
    }
}

} // namespace
