// The game recorded and played back as a player or CI runs it: the replay gives the run's report, in a
// finite level, in the infinite one and from the main menu; it plays with the recorded settings and ship
// whatever the player's records say now, and writes nothing into them. Bad files are refused.
#include "platform/io/TempFolder.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Result = Testing::GameRun;

class ReplayRunTest : public ::testing::Test {
protected:
    Result Run(const std::string& arguments) { return Testing::RunGame("--headless " + arguments); }

    // The report without what depends on the machine or on the records on disk.
    static nlohmann::json Played(nlohmann::json report, bool withRecords) {
        for (const char* measure : {"frameTimeMs", "frameTimeMsPerMinute", "residentKbPerMinute", "startupMs",
                                    "allocationsPerFrame", "logLines"})
            report.erase(measure);
        if (!withRecords) {
            report.erase("highScore");
            report.erase("levelStatus");
            report.erase("accumulatedCoins");
        }
        return report;
    }

    fs::path Data(const char* name) const { return temp.Path() / name; }

    void WriteSettings(const fs::path& data, const std::string& json) {
        fs::create_directories(data / "Save Folder");
        Testing::WriteBytes(data / "Save Folder" / "Settings File.json", json);
    }

    Testing::TempFolder temp;
};

TEST_F(ReplayRunTest, APlayedBackRunGivesTheRecordedReport) {
    const std::string script = (temp.Path() / "menu.json").string();
    // From the main menu: Up from the first focus to Start, Enter presses it, the level loads behind the
    // loading screen (a background load), the pilot flies.
    Testing::WriteBytes(script, R"({"events": [{"frame": 20, "type": "keyDown", "key": "Up"},
                                               {"frame": 21, "type": "keyUp", "key": "Up"},
                                               {"frame": 30, "type": "keyDown", "key": "Return"},
                                               {"frame": 31, "type": "keyUp", "key": "Return"}]})");
    struct Case {
        const char* name;
        std::string flags;
        int minimumFrames;
        const char* endScene;
    };
    const Case cases[] = {
        {"a finite level to its end", "--scene 1 --autopilot --seed 7", 1000, "Level1"},
        {"the infinite level for four minutes", "--scene Infinite --autopilot --seed 3 --seconds 240", 14400,
         "Infinite"},
        {"from the main menu into a level",
         "--scene 0 --autopilot --seed 11 --seconds 40 --input-script '" + script + "'", 2400, "Level1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = Data("data");
        fs::remove_all(data);
        const fs::path replay = temp.Path() / "run.replay";
        Result recorded =
            Run(c.flags + " --data-dir '" + data.string() + "' --record '" + replay.string() + "'");
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        ASSERT_TRUE(recorded.report.is_object()) << recorded.out;
        EXPECT_GE(recorded.report["frames"].get<int>(), c.minimumFrames);
        EXPECT_EQ(recorded.report["scene"], c.endScene);
        EXPECT_GT(recorded.report.value("score", 0), 0) << "nothing was played";
        EXPECT_LT(fs::file_size(replay), 100u * 1024u);

        Result played = Run("--data-dir '" + data.string() + "' --replay '" + replay.string() + "'");
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(Played(played.report, true), Played(recorded.report, true));
    }
}

TEST_F(ReplayRunTest, PlaybackUsesTheRecordedSettingsAndLeavesTheRecordsAlone) {
    const fs::path recordData = Data("player-a"), playData = Data("player-b");
    // Hard, automatic fire: a different run from the defaults.
    WriteSettings(recordData, R"({"DifficultyLevel": 2, "MasterVolume": 0, "MusicVolume": 0, "SfxVolume": 0,
                                  "IsAutoFiring": true, "CurrentInputMehtod": 0})");
    WriteSettings(playData, R"({"DifficultyLevel": 0, "MasterVolume": 0, "MusicVolume": 0, "SfxVolume": 0,
                                "IsAutoFiring": false, "CurrentInputMehtod": 1})");
    const fs::path replay = temp.Path() / "hard.replay";
    Result recorded = Run("--scene 1 --autopilot --seed 5 --seconds 60 --data-dir '" + recordData.string() +
                          "' --record '" + replay.string() + "'");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    Result plain = Run("--scene 1 --autopilot --seed 5 --seconds 60 --data-dir '" + playData.string() + "'");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_NE(Played(plain.report, false), Played(recorded.report, false)) << "the settings change nothing";

    const std::string settingsBefore = Testing::ReadBytes(playData / "Save Folder" / "Settings File.json");
    const std::string saveBefore = Testing::ReadBytes(playData / "Save Folder" / "Save File.json");
    Result played = Run("--data-dir '" + playData.string() + "' --replay '" + replay.string() + "'");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(Played(played.report, false), Played(recorded.report, false));
    EXPECT_EQ(Testing::ReadBytes(playData / "Save Folder" / "Settings File.json"), settingsBefore);
    EXPECT_EQ(Testing::ReadBytes(playData / "Save Folder" / "Save File.json"), saveBefore);

    const nlohmann::json header =
        nlohmann::json::parse(Testing::ReadBytes(replay).substr(0, Testing::ReadBytes(replay).find('\n')));
    EXPECT_EQ(header["game"]["difficulty"], 2);
    EXPECT_EQ(header["game"]["autoFire"], true);
    EXPECT_EQ(header["game"]["inputMethod"], "Controls");
    EXPECT_EQ(header["game"]["level"], 1);
    EXPECT_EQ(header["seed"], 5);
    EXPECT_EQ(header["game"]["score"], recorded.report["score"]);
}

TEST_F(ReplayRunTest, AReplayOfOtherContentOrABrokenFileIsRefusedWithOneLine) {
    const fs::path replay = temp.Path() / "run.replay";
    const std::string data = " --data-dir '" + Data("data").string() + "'";
    ASSERT_EQ(Run("--scene 1 --frames 120 --autopilot" + data + " --record '" + replay.string() + "'").status,
              0);

    // The same game over a copy of the content with one wave changed.
    const fs::path content = temp.Path() / "content";
    fs::copy(ORVANE_DEFAULT_CONTENT, content, fs::copy_options::recursive);
    Testing::WriteBytes(content / "build.json", Testing::ReadBytes(content / "build.json") + "\n");
    Result other = Run("--content '" + content.string() + "'" + data + " --replay '" + replay.string() + "'");
    EXPECT_NE(other.status, 0);
    EXPECT_NE(other.err.find("other content"), std::string::npos) << other.err;

    const std::string bytes = Testing::ReadBytes(replay);
    const fs::path cut = temp.Path() / "cut.replay";
    Testing::WriteBytes(cut, bytes.substr(0, bytes.size() - 3));
    Result truncated = Run(data + " --replay '" + cut.string() + "'");
    EXPECT_NE(truncated.status, 0);
    EXPECT_NE(truncated.err.find("truncated"), std::string::npos) << truncated.err;

    // The header is not under the checksum: a hand-edited one of the wrong types or of numbers that fit no
    // scene or speed is refused as well, never played as some other run.
    struct Edit {
        const char* name;
        const char* pointer;
        nlohmann::json value;
    };
    const Edit edits[] = {
        {"a start scene that is a word", "/game/startScene", "the menu"},
        {"a level beyond int", "/game/level", 1099511627776ll},
        {"a level that is a huge float", "/game/level", 1e300},
        {"a practice speed of no practice", "/game/practice", {{"wave", 1}, {"gameSpeed", 7}}},
        {"a practice wave beyond int", "/game/practice", {{"wave", 1e300}, {"gameSpeed", 1}}},
    };
    std::vector<Result> refused = {other, truncated};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        nlohmann::json header = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')));
        header[nlohmann::json::json_pointer(e.pointer)] = e.value;
        const fs::path edited = temp.Path() / "edited.replay";
        Testing::WriteBytes(edited, header.dump() + bytes.substr(bytes.find('\n')));
        Result wrongType = Run(data + " --replay '" + edited.string() + "'");
        EXPECT_EQ(wrongType.status >> 8, 2) << wrongType.out;
        EXPECT_NE(wrongType.err.find("corrupt"), std::string::npos) << wrongType.err;
        refused.push_back(wrongType);
    }

    for (const Result& r : refused) {
        EXPECT_TRUE(r.out.empty()) << r.out; // no report for a run that did not happen
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }

    // A replay brings its own level and seed: flags that would change the run are refused.
    Result clash = Run(data + " --seed 3 --replay '" + replay.string() + "'");
    EXPECT_NE(clash.status, 0);
}

TEST_F(ReplayRunTest, TheSaveReplayButtonWritesARunThatPlaysBackToTheSameEnd) {
    // Nobody flies, so the level ends (in a game over, or the level is complete); from then on Down three
    // times reaches the "Save replay" button on either screen and Enter presses it. Repeated, so the end
    // may come at any time.
    nlohmann::json events = nlohmann::json::array();
    for (int f = 1000; f < 11800; f += 200) {
        for (int k = 0; k < 3; ++k) {
            events.push_back({{"frame", f + 10 * k}, {"type", "keyDown"}, {"key", "Down"}});
            events.push_back({{"frame", f + 10 * k + 1}, {"type", "keyUp"}, {"key", "Down"}});
        }
        events.push_back({{"frame", f + 40}, {"type", "keyDown"}, {"key", "Return"}});
        events.push_back({{"frame", f + 41}, {"type", "keyUp"}, {"key", "Return"}});
    }
    const fs::path script = temp.Path() / "save.json";
    Testing::WriteBytes(script, nlohmann::json{{"events", events}}.dump());
    const fs::path data = Data("data");
    Result run = Run("--scene 1 --seed 2 --frames 12000 --data-dir '" + data.string() + "' --input-script '" +
                     script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(data / "Replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u) << "one run, one file";
    EXPECT_EQ(saved[0].extension(), ".replay");
    const std::string bytes = Testing::ReadBytes(saved[0]);
    const nlohmann::json header = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')));
    EXPECT_EQ(header["game"]["levelName"], "Level1");
    EXPECT_EQ(header["game"]["startScene"], 1);

    Result played = Run("--data-dir '" + data.string() + "' --replay '" + saved[0].string() + "'");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.report["score"], header["game"]["score"]);
    EXPECT_EQ(played.report["enemiesDestroyed"], header["game"]["enemiesDestroyed"]);
    EXPECT_EQ(played.report["frames"], header["frames"]);
    EXPECT_TRUE(played.report["isGameOver"].get<bool>() || played.report["levelComplete"].get<bool>());
    // A played-back run saves no replay of its own, nor anything else.
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "Replays"), fs::directory_iterator()), 1);
}

TEST_F(ReplayRunTest, AWindowRunWithItsOwnFrameLengthsAndABackgroundLoadPlaysBackHeadless) {
    // A window's frames are as long as they took and its scene loads go in when they are ready; the replay
    // keeps both, so the headless playback is the same run.
    const fs::path script = temp.Path() / "menu.json";
    Testing::WriteBytes(script, R"({"events": [{"frame": 20, "type": "keyDown", "key": "Up"},
                                               {"frame": 21, "type": "keyUp", "key": "Up"},
                                               {"frame": 30, "type": "keyDown", "key": "Return"},
                                               {"frame": 31, "type": "keyUp", "key": "Return"}]})");
    const fs::path data = Data("data"), replay = temp.Path() / "window.replay";
    fs::path err = temp.Path() / "window-stderr.txt";
    std::string command = std::string("'") + ORVANE_EXECUTABLE +
                          "' --scene 0 --autopilot --seed 9 --seconds 1.5" + " --data-dir '" + data.string() +
                          "' --input-script '" + script.string() + "' --record '" + replay.string() +
                          "' --report - 2>'" + err.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    if (::pclose(pipe) != 0) GTEST_SKIP() << "no window here: " << Testing::ReadBytes(err);
    nlohmann::json recorded = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(recorded.is_object()) << out;
    ASSERT_EQ(recorded["scene"], "Level1");

    Result played = Run("--data-dir '" + data.string() + "' --replay '" + replay.string() + "'");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(Played(played.report, true), Played(recorded, true));
}

} // namespace
