// The shipped levels played through, headless, as a player on Easy would: the pilot completes every
// finite level in two to four minutes of play with its boss defeated, and a newcomer who only holds fire
// clears the first level on Easy but loses it on Normal, where dodging is needed.
#include "platform/io/DataFolder.h"
#include "support/GameRun.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class LevelRunsTest : public ::testing::Test {
protected:
    // A data folder whose settings choose this difficulty for a returning player.
    std::filesystem::path DataFor(int difficulty) {
        std::filesystem::path data = temp.Path() / ("difficulty-" + std::to_string(difficulty));
        std::filesystem::create_directories(data / "Save Folder");
        std::ofstream(data / "Save Folder" / "Settings File.json")
            << R"({"DifficultyLevel":)" << difficulty << R"(,"HasSeenHowToPlay":true})";
        return data;
    }
    // Plays one level to its end and returns the report, or null when the run failed.
    static nlohmann::json Play(int buildIndex, const std::filesystem::path& data, const std::string& how) {
        return Testing::ReportOf("--headless --scene " + std::to_string(buildIndex) + " --data-dir '" +
                                 data.string() + "' " + how);
    }
    Testing::TempFolder temp;
};

TEST_F(LevelRunsTest, ThePilotCompletesEveryFiniteLevelOnEasyInTwoToFourMinutes) {
    struct Case {
        int buildIndex;
        const char* scene;
    } cases[] = {{1, "Level1"}, {2, "Level2"}, {3, "Level3"}, {4, "Level4"}, {5, "Level5"}};
    const std::filesystem::path data = DataFor(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const nlohmann::json report = Play(c.buildIndex, data, "--autopilot --seed 3");
        ASSERT_FALSE(report.is_null());
        EXPECT_EQ(report.value("scene", ""), c.scene);
        EXPECT_TRUE(report.value("levelComplete", false)) << report.dump();
        EXPECT_EQ(report.value("bossesDefeated", 0), 1);
        EXPECT_GT(report.value("bossFightSeconds", 0.0), 10.0) << "a boss that falls at once";
        const double seconds = report.value("gameTime", 0.0);
        EXPECT_GE(seconds, 120.0);
        EXPECT_LE(seconds, 240.0);
    }
}

TEST_F(LevelRunsTest, HoldingFireWithoutMovingClearsTheFirstLevelOnEasyOnly) {
    const std::filesystem::path script = temp.Path() / "hold-fire.json";
    std::ofstream(script) << R"({"events": [{"frame": 0, "type": "buttonDown", "button": "Fire1"}]})";
    struct Case {
        int difficulty;
        bool clears;
    } cases[] = {{0, true}, {1, false}};
    // Not one lucky run: the same play on a few seeds.
    for (const Case& c : cases)
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", seed " + std::to_string(seed));
            const std::string how =
                "--seed " + std::to_string(seed) + " --input-script '" + script.string() + "'";
            const nlohmann::json report = Play(1, DataFor(c.difficulty), how);
            ASSERT_FALSE(report.is_null());
            EXPECT_EQ(report.value("levelComplete", false), c.clears) << report.dump();
            EXPECT_EQ(report.value("isGameOver", true), !c.clears) << report.dump();
        }
}

} // namespace
