// A process killed at any moment of a save: the next start reads the old record or the new one, never
// neither and never a broken one, and the temporary file the killed save left is cleaned up.
#include "shell/ShellFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Orvane::SaveInfo;
using Orvane::SaveLoadManager;
using Testing::Entries;

namespace {

using KilledSaveTest = Testing::ShellFolder;

SaveInfo Record(int generation) {
    SaveInfo record(5);
    record.AccumulatedCoins = generation;
    record.SavedLevels[generation % 5].HighScore = generation * 10;
    return record;
}

TEST_F(KilledSaveTest, EveryKillLeavesTheOldOrTheNewRecord) {
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int generationsSeen = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, Record(0)));
        // The child saves new generations as fast as it can until it is killed; the pipe tells when it
        // has started, so the kill lands in the middle of its saves.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            for (int generation = 1;; ++generation)
                SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, Record(generation));
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The next start: a whole record of some generation, nothing moved aside as broken.
        Engine::Log::Clear();
        std::optional<SaveInfo> read = SaveLoadManager::LoadSaveInfo(SaveLoadManager::SaveFileName, 5);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, Record(read->AccumulatedCoins));
        EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines().front();
        generationsSeen = std::max(generationsSeen, read->AccumulatedCoins);
        // What the kill left is the child's temporary at most; a next start (a process younger than it)
        // removes it.
        const std::string leftover = ".Save File.json.tmp-" + std::to_string(child) + "-";
        for (const std::string& name : Entries(SaveFolder())) {
            if (name == "Save File.json") continue;
            EXPECT_TRUE(name.starts_with(leftover)) << name;
            std::filesystem::last_write_time(
                SaveFolder() / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
        SaveLoadManager::RemoveStaleTemporaries();
        EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
    }
    EXPECT_GT(generationsSeen, 0); // the kills did land while saves were going on
}

} // namespace
