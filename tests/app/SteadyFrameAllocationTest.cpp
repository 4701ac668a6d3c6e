// Real play of every shipped level, flown by the autopilot to its end, allocates (next to) nothing once the
// warm-up is over: pools are filled at load and grow by blocks, retired particle weapons are taken back,
// scratch lists keep their size. The report's allocationsPerFrame counts the heap allocations of the frames
// after the warm-up; a frame that clones a template through its content text again, or builds a string,
// shows up as one or more per frame.
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path Executable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvane";
}

// The exit code of orvane run with `args`.
int RunOrvane(std::vector<std::string> args) {
    args.insert(args.begin(), Executable().string());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int code = -1;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return code;
}

// What is left is made at a level's high-water marks (a pool key run dry, a list of listeners or of drawn
// sprites outgrowing its room): a few dozen allocations over a ten-minute level, where cloning on every
// enemy's exit stood at 3.6 to 8.9 per frame. The infinite level's late sub-levels still outgrow the copies
// its pools hold back, so it has a budget of its own.
struct SteadyLevelCase {
    const char* scene;
    double budget; // allocations per frame after the warm-up
};
constexpr SteadyLevelCase SteadyLevelCases[] = {
    {"Level1", 0.002}, {"Level2", 0.002}, {"Level3", 0.002},
    {"Level4", 0.002}, {"Level5", 0.002}, {"Infinite", 0.01},
};

TEST(SteadyFrameAllocationTest, EveryShippedLevelPlayedToItsEndAllocatesNextToNothingAfterTheWarmUp) {
    for (const SteadyLevelCase& c : SteadyLevelCases) {
        SCOPED_TRACE(c.scene);
        Testing::TempFolder temp;
        const std::filesystem::path report = temp.Path() / "report.json";
        ASSERT_EQ(RunOrvane({"--headless", "--data-dir", (temp.Path() / "data").string(), "--scene", c.scene,
                             "--autopilot", "--seed", "7", "--report", report.string()}),
                  0);
        const nlohmann::json r = nlohmann::json::parse(Testing::ReadBytes(report));
        // Long enough for the measure to be the steady one, not the whole run's.
        EXPECT_GT(r["frames"].get<long long>(), 3600);
        EXPECT_LE(r["allocationsPerFrame"].get<double>(), c.budget);
    }
}

} // namespace
