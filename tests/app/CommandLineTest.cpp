// The orvane executable run as a player or a script runs it: bad flags, files that cannot be written and
// content errors found at any time end with one line on standard error and a non-zero exit.
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Starts the real executable as a child process and judges it from outside, by its exit code, its
// two output streams and the files it leaves. The tests reach the child through one function that
// spawns it, waits and reads back what it printed; the fixture adds a temporary folder, headless
// flags, a breakable copy of the content and a scripted tap. Runs within a test share that folder
// and follow one another, so later runs see the files of earlier ones.
extern char** environ;

namespace {

// An exit code of -1 means the process was never started.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Looks beside the running test binary, found through Linux's /proc, so the working directory does
// not matter.
std::filesystem::path Executable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvane";
}

// Runs orvane with args (its data folder always a temporary one unless args name one).
Outcome Orvane(std::vector<std::string> args, const std::filesystem::path& scratch) {
    // Files take the output instead of pipes, so a child that prints a lot cannot block on a full
    // pipe while the parent waits for it.
    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are standard output and standard error. O_TRUNC clears what the previous
    // run in the same folder printed.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The path goes in before any pointer is taken: inserting later would move the strings that
    // argv points into.
    args.insert(args.begin(), Executable().string());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    Outcome run;
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does no PATH search. The child inherits this
    // process's environment.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gets 128 plus its number, as shells report it: a segmentation
        // fault, signal 11, gives 139 and so cannot pass for the 0 or 2 the tests expect.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Testing::ReadBytes(out);
    run.err = Testing::ReadBytes(err);
    return run;
}

class CommandLineTest : public ::testing::Test {
protected:
    Outcome Headless(std::vector<std::string> args) {
        // The defaults go in front, so the test's own arguments come last on the command line.
        args.insert(args.begin(), {"--headless", "--data-dir", (temp.Path() / "data").string()});
        return Orvane(std::move(args), temp.Path());
    }
    // A copy of the shipped content to break on purpose.
    std::filesystem::path CopyOfContent() {
        const std::filesystem::path copy = temp.Path() / "content";
        // Without an overwrite option the copy throws if the files are already there, so call this
        // once per test.
        std::filesystem::copy(ORVANE_DEFAULT_CONTENT, copy, std::filesystem::copy_options::recursive);
        return copy;
    }
    // Replaces the first occurrence only. A missing text fails the test, but ASSERT leaves just
    // this helper, so the caller carries on with the file unchanged.
    static void Break(const std::filesystem::path& file, const std::string& from, const std::string& to) {
        std::string text = Testing::ReadBytes(file);
        ASSERT_NE(text.find(from), std::string::npos) << file;
        text.replace(text.find(from), from.size(), to);
        Testing::WriteBytes(file, text);
    }
    // A tap on the main menu's Start button (in pixels from the bottom-left of a 540x960 screen).
    std::string TapStart() {
        const std::filesystem::path script = temp.Path() / "start.json";
        Testing::WriteBytes(script, R"({"events": [
            {"frame": 30, "type": "touchBegin", "finger": 0, "position": [270, 500]},
            {"frame": 32, "type": "touchEnd", "finger": 0, "position": [270, 500]}]})");
        return script.string();
    }

    // googletest builds a new fixture for each test, so folders are not shared between tests.
    Testing::TempFolder temp;
};

// Each refusal must give exit code 2, exactly one line on standard error and no report file. The
// numbers sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
// 9223372036854775808 one more than a 64-bit one, so a value that wrapped round would show.
TEST_F(CommandLineTest, BadNumbersAndEmptyPathsAreRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--scene", "2147483648"},
         "orvane: there is no scene '2147483648' in the build list (see --list-scenes)"},
        {{"--scene", "99999999999999999999"},
         "orvane: there is no scene '99999999999999999999' in the build list (see --list-scenes)"},
        {{"--seconds", "nan"}, "orvane: --seconds: expected a finite number of seconds from 0, got 'nan'"},
        {{"--seconds", "inf"}, "orvane: --seconds: expected a finite number of seconds from 0, got 'inf'"},
        {{"--seconds", "-1"}, "orvane: --seconds: expected a finite number of seconds from 0, got '-1'"},
        {{"--seconds", "1s"}, "orvane: --seconds: expected a finite number of seconds from 0, got '1s'"},
        {{"--frames", "9223372036854775808"},
         "orvane: --frames: expected a whole number of frames from 0 to 9223372036854775807, got "
         "'9223372036854775808'"},
        {{"--frames", "-1"},
         "orvane: --frames: expected a whole number of frames from 0 to 9223372036854775807, got '-1'"},
        {{"--frames", "1.5"},
         "orvane: --frames: expected a whole number of frames from 0 to 9223372036854775807, got '1.5'"},
        {{"--size", "540x960junk"}, "orvane: --size: expected WIDTHxHEIGHT from 64 to 16384, as 540x960"},
        {{"--size", "+540x960"}, "orvane: --size: expected WIDTHxHEIGHT from 64 to 16384, as 540x960"},
        {{"--data-dir", ""}, "orvane: --data-dir: expected a path, got an empty one"},
        {{"--report", ""}, "orvane: --report: expected a path, got an empty one"},
        {{"--scene", ""}, "orvane: --scene: expected a scene, got an empty one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The flag under test is not given a second time with a good value, which could hide the
        // bad one.
        if (c.args[0] != "--data-dir")
            args.insert(args.end(), {"--data-dir", (temp.Path() / "data").string()});
        if (c.args[0] != "--report")
            args.insert(args.end(), {"--report", (temp.Path() / "report.json").string()});
        Outcome run = Orvane(args, temp.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.line + "\n");
        EXPECT_FALSE(std::filesystem::exists(temp.Path() / "report.json"));
    }
    // The ends of the ranges still run.
    Outcome run = Headless({"--frames", "0", "--report", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The smallest size allowed, with a capital X as separator.
    run = Headless({"--seconds", "0.05", "--size", "64X64", "--report", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // At 60 frames a second, 0.05 s is 3 frames. A report path of "-" sends the report to standard
    // output.
    EXPECT_EQ(nlohmann::json::parse(run.out)["frames"], 3);
}

// On Linux /dev/full opens normally but fails every write with "no space left", so it covers
// errors after opening; the path in a folder that does not exist covers opening itself.
TEST_F(CommandLineTest, AReportOrScreenshotThatCannotBeWrittenIsAFailure) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--report", "/dev/full"}, "orvane: cannot write the report to '/dev/full'"},
        {{"--screenshot", "/dev/full"}, "orvane: cannot write the screenshot '/dev/full'"},
        {{"--report", "/nonexistent/folder/r.json"},
         "orvane: cannot write the report to '/nonexistent/folder/r.json'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = {"--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = Headless(args);
        EXPECT_EQ(run.exitCode, 2);
        // Only the end is compared, because the screenshot case has no report and log lines may
        // come first.
        EXPECT_TRUE(run.err.ends_with(c.line + "\n")) << run.err;
    }
    // The same flag with a writable path succeeds, so the failures above come from the path.
    Outcome run = Headless({"--frames", "2", "--screenshot", (temp.Path() / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Testing::ReadBytes(temp.Path() / "shot.png").starts_with("\x89PNG"));
}

// Frame times are kept for the whole run in fixed room: whole minutes of frames each get a mean and a
// resident-memory sample, and mean, median and max come from every frame.
TEST_F(CommandLineTest, TheReportsFrameTimesCoverTheWholeRun) {
    // At 3600 frames a minute, 7300 frames are two whole minutes and 100 frames over; the
    // remainder gets no entry of its own, hence the size of 2 below.
    Outcome run = Headless({"--scene", "Infinite", "--autopilot", "--frames", "7300", "--report", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json r = nlohmann::json::parse(run.out);
    EXPECT_EQ(r["frames"], 7300);
    ASSERT_EQ(r["frameTimeMsPerMinute"].size(), 2u);
    ASSERT_EQ(r["residentKbPerMinute"].size(), 2u);
    const double mean = r["frameTimeMs"]["mean"], median = r["frameTimeMs"]["median"],
                 max = r["frameTimeMs"]["max"];
    EXPECT_GT(median, 0);
    EXPECT_LE(median, max);
    EXPECT_LE(mean, max);
    for (const auto& minute : r["frameTimeMsPerMinute"]) {
        EXPECT_GT(minute.get<double>(), 0);
        // A minute's mean cannot exceed the slowest frame of the run.
        EXPECT_LE(minute.get<double>(), max);
    }
    for (const auto& kb : r["residentKbPerMinute"])
        EXPECT_GT(kb.get<long long>(), 1024);
}

// A template built at a start-up stage (the level's ship) is only read when the level starts, after the
// first frame; a scene the menu loads is read after many frames.
TEST_F(CommandLineTest, AContentErrorFoundAfterTheFirstFrameEndsAHeadlessRunWithItsLine) {
    const std::filesystem::path content = CopyOfContent();
    // The unknown component goes in first, which is why the error names index 0.
    Break(content / "templates/ships/Arrow.json", "\"components\": [",
          "\"components\": [{\"type\": \"Warp\"}, ");
    Outcome run =
        Headless({"--content", content.string(), "--scene", "1", "--seconds", "5", "--report", "-"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "orvane: templates/ships/Arrow.json: /components/0/type: unknown component type 'Warp'\n");
    // A failed run prints no report, not even a partial one.
    EXPECT_EQ(run.out, "");

    // Takes the first fault out again, so the next error can only come from the scene.
    Break(content / "templates/ships/Arrow.json", "{\"type\": \"Warp\"}, ", "");
    Break(content / "scenes/Level1.json", "\"objects\": [", "\"objects\": [{\"nmae\": 1}, ");
    // No scene is named here: the run begins in the menu and the tap loads the level.
    run = Headless({"--content", content.string(), "--input-script", TapStart(), "--seconds", "5"});
    EXPECT_EQ(run.exitCode, 2);
    // Without a report the log is echoed to standard error too; the run's own line comes last.
    EXPECT_TRUE(run.err.ends_with("\norvane: scenes/Level1.json: /objects/0/nmae: unknown field 'nmae'\n"))
        << run.err;
    // With a report the log is not echoed, so the error must be the whole of standard error.
    run = Headless({"--content", content.string(), "--input-script", TapStart(), "--seconds", "5", "--report",
                    (temp.Path() / "report.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "orvane: scenes/Level1.json: /objects/0/nmae: unknown field 'nmae'\n");
}

// In a window the player is taken back to the main menu, where the error is shown and logged.
TEST_F(CommandLineTest, AContentErrorInAWindowReturnsToTheMainMenu) {
    const std::filesystem::path content = CopyOfContent();
    Break(content / "scenes/Level1.json", "\"objects\": [", "\"objects\": [{\"nmae\": 1}, ");
    const std::filesystem::path report = temp.Path() / "report.json";
    // Calls the runner directly, since the fixture's helper would add --headless. The tap ends at
    // frame 32, which leaves 58 of the 90 frames to fail the load and return to the menu.
    Outcome run = Orvane({"--data-dir", (temp.Path() / "data").string(), "--content", content.string(),
                          "--input-script", TapStart(), "--frames", "90", "--report", report.string()},
                         temp.Path());
    // The fault that ends a headless run with 2 leaves a windowed run at 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json r = nlohmann::json::parse(Testing::ReadBytes(report));
    EXPECT_EQ(r["scene"], "MainMenu");
    const std::string line = "orvane: scenes/Level1.json: /objects/0/nmae: unknown field 'nmae'";
    EXPECT_NE(std::find(r["logLines"].begin(), r["logLines"].end(), line), r["logLines"].end())
        << r["logLines"];
}

} // namespace
