// Real play of every shipped level, flown by the autopilot to its end, allocates nothing once the warm-up is
// over: pools are filled at load and grow by blocks, retired particle weapons are taken back, scratch lists
// and listener lists are sized as what may fill them is made. The report's allocationsPerFrame counts the
// heap allocations of the frames after the warm-up; a frame that clones a template through its content text
// again, or builds a string, shows up as one or more per frame.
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

// No level makes anything after its warm-up in ten minutes of play: every list, scratch buffer and pool queue
// has its room from the level's load, whatever the high-water mark play reaches. The infinite level's
// sub-levels grow their waves: its held-back copies cover them as they grow for a long run, and each one's
// first wake in play, which registers its start-up with a fresh start-up runner, builds that runner in the
// memory the last one left. A finite level's scenery drifts on past its end, and its pools hold copies for
// the most that can cross at once. Cloning on every enemy's exit stood at 3.6 to 8.9 per frame; the lists
// and scratch growing at their high-water marks at 0.0003 to 0.0015 in the finite levels and 0.0057 in the
// infinite one; copies made in play (seed 1's volley of impacts grew an effect key by a whole block) at
// 0.0015 to 0.84 in the infinite one; the runners of the first wakes at 0.001 to 0.0026; a scenery clone
// after eight minutes of the horizontal levels at 0.004.
struct SteadyLevelCase {
    const char* scene;
    std::vector<const char*> seeds;
};
const std::vector<SteadyLevelCase> SteadyLevelCases = {
    {"Level1", {"7", "11", "23"}}, {"Level2", {"7", "11", "23"}}, {"Level3", {"7", "11", "23"}},
    {"Level4", {"7", "11", "23"}}, {"Level5", {"7", "11", "23"}}, {"Infinite", {"7", "11", "23", "1"}},
};

TEST(SteadyFrameAllocationTest, EveryShippedLevelPlayedForTenMinutesAllocatesNothingAfterTheWarmUp) {
    for (const SteadyLevelCase& c : SteadyLevelCases)
        for (const char* seed : c.seeds) {
            SCOPED_TRACE(std::string(c.scene) + ", seed " + seed);
            Testing::TempFolder temp;
            const std::filesystem::path report = temp.Path() / "report.json";
            ASSERT_EQ(
                RunOrvane({"--headless", "--data-dir", (temp.Path() / "data").string(), "--scene", c.scene,
                           "--autopilot", "--seed", seed, "--seconds", "600", "--report", report.string()}),
                0);
            const nlohmann::json r = nlohmann::json::parse(Testing::ReadBytes(report));
            // Ten minutes, past a finite level's end: its scenery drifts on behind the end screen.
            EXPECT_GE(r["frames"].get<long long>(), 36000);
            EXPECT_EQ(r["allocationsPerFrame"].get<double>(), 0);
        }
}

} // namespace
