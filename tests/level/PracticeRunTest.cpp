// Practice runs as a player starts them from the command line: from a chosen wave, without taking damage,
// slowed down, saving nothing, and a practice run's replay plays back as practice.
#include "platform/io/TempFolder.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class PracticeRunTest : public ::testing::Test {
protected:
    // The report of a headless run, or null (with the reason in `error`) when it failed.
    nlohmann::json Run(const std::string& arguments, std::string* error = nullptr) {
        Testing::GameRun run =
            Testing::RunGame("--headless --data-dir '" + (temp.Path() / "data").string() + "' " + arguments);
        if (error) *error = run.err;
        if (run.status != 0) return nullptr;
        return run.report;
    }
    fs::path SaveFile() const { return temp.Path() / "data" / "Save Folder" / "Save File.json"; }

    Testing::TempFolder temp;
};

TEST_F(PracticeRunTest, StartsAtTheChosenWaveAndSavesNothing) {
    // From the main menu (Up to Start, Enter), so that the level's results are recorded when it is not
    // practice. The pilot flies the whole level, then only its last wave (the level's end, where a boss
    // comes), then from the middle.
    const fs::path script = temp.Path() / "start.json";
    Testing::WriteBytes(script, R"({"events": [{"frame": 20, "type": "keyDown", "key": "Up"},
                                               {"frame": 21, "type": "keyUp", "key": "Up"},
                                               {"frame": 30, "type": "keyDown", "key": "Return"},
                                               {"frame": 31, "type": "keyUp", "key": "Return"}]})");
    const std::string start = "--scene 0 --autopilot --seed 7 --input-script '" + script.string() + "'";
    nlohmann::json whole = Run(start);
    ASSERT_TRUE(whole.is_object());
    ASSERT_EQ(whole["scene"], "Level1");
    ASSERT_TRUE(whole["levelComplete"].get<bool>());
    ASSERT_EQ(whole["levelStatus"], "Completed"); // an ordinary run records its result
    fs::remove_all(temp.Path() / "data");

    nlohmann::json last = Run(start + " --practice-wave 999 --invulnerable");
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(last["scene"], "Level1");
    EXPECT_TRUE(last["levelComplete"].get<bool>());
    EXPECT_LT(last["frames"].get<int>(), whole["frames"].get<int>() / 2);
    EXPECT_LT(last["enemiesDestroyed"].get<int>(), whole["enemiesDestroyed"].get<int>());
    EXPECT_FALSE(fs::exists(SaveFile())) << "a practice run saved";
    EXPECT_NE(last["levelStatus"], "Completed");

    nlohmann::json middle = Run(start + " --practice-wave 4 --invulnerable");
    ASSERT_TRUE(middle.is_object());
    EXPECT_TRUE(middle["levelComplete"].get<bool>());
    EXPECT_LT(middle["frames"].get<int>(), whole["frames"].get<int>());
    EXPECT_GT(middle["frames"].get<int>(), last["frames"].get<int>());
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(PracticeRunTest, TheInfiniteLevelStartsAtTheChosenSubLevel) {
    nlohmann::json plain = Run("--scene Infinite --frames 60");
    nlohmann::json later = Run("--scene Infinite --frames 60 --practice-wave 6");
    ASSERT_TRUE(plain.is_object() && later.is_object());
    EXPECT_EQ(plain["infiniteLevel"], 1);
    EXPECT_EQ(later["infiniteLevel"], 6);
}

TEST_F(PracticeRunTest, InvulnerabilityAndSpeedChangeThePlay) {
    // Nobody flies: the ship is shot down in an ordinary run, never in an invulnerable one.
    nlohmann::json plain = Run("--scene 1 --seed 2 --seconds 90");
    nlohmann::json safe = Run("--scene 1 --seed 2 --seconds 90 --invulnerable");
    ASSERT_TRUE(plain.is_object() && safe.is_object());
    EXPECT_LT(plain["lives"].get<int>(), 3);
    EXPECT_EQ(safe["lives"], 3);
    EXPECT_TRUE(safe["isPlayerAlive"].get<bool>());

    struct Case {
        const char* speed;
        double gameSeconds; // after 600 frames of 1/60 s
    };
    for (const Case& c : {Case{"0.5", 5}, Case{"0.75", 7.5}, Case{"1", 10}}) {
        nlohmann::json run = Run(std::string("--scene 1 --frames 600 --game-speed ") + c.speed);
        ASSERT_TRUE(run.is_object()) << c.speed;
        EXPECT_NEAR(run["gameTime"].get<double>(), c.gameSeconds, 0.05) << c.speed;
    }
}

TEST_F(PracticeRunTest, BadPracticeFlagsAreRefused) {
    for (const char* flags :
         {"--game-speed 0.6", "--game-speed fast", "--practice-wave 0", "--practice-wave -2"}) {
        std::string error;
        EXPECT_TRUE(Run(std::string("--scene 1 --frames 2 ") + flags, &error).is_null()) << flags;
        EXPECT_NE(error.find("orvane:"), std::string::npos) << flags << ": " << error;
    }
}

TEST_F(PracticeRunTest, APracticeRunsReplayPlaysAsPractice) {
    const std::string replay = (temp.Path() / "practice.replay").string();
    nlohmann::json recorded =
        Run("--scene 1 --autopilot --seed 3 --practice-wave 5 --invulnerable --game-speed 0.75 --record '" +
            replay + "'");
    ASSERT_TRUE(recorded.is_object());
    nlohmann::json played = Run("--replay '" + replay + "'");
    ASSERT_TRUE(played.is_object());
    for (const char* key :
         {"frames", "gameTime", "score", "enemiesDestroyed", "lives", "levelComplete", "coins"})
        EXPECT_EQ(played[key], recorded[key]) << key;
}

} // namespace
