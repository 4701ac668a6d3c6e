/*
 * Tests a small persistent store of integers by key: values are changed in memory, written by Save
 * as one JSON object, and read back by another store on the same file. Unreadable files must be
 * kept under another name and failed saves must leave the old file alone, each with a line in the
 * log. The log, the write failure hook and the data folder override are shared by the process, so
 * the fixture resets them around each test.
 */
#include "platform/io/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>

using Engine::FileSystem;
using Engine::KeyValueStore;
using Testing::Entries;
using Testing::ReadBytes;
using Testing::WriteBytes;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The tests count log lines, so lines from earlier tests must be gone.
    void SetUp() override { Engine::Log::Clear(); }
    void TearDown() override {
        FileSystem::ClearFailureHook();
        Engine::DataFolder::ClearOverride();
    }
    Testing::TempFolder temp;
};

TEST_F(KeyValueStoreTest, ValuesSurviveASaveAndAReload) {
    // The "data" folder does not exist yet; Save has to create it.
    const auto file = temp.Path() / "data" / "Preferences.json";
    {
        // The block ends the first store before the second opens, so the reloaded values can only
        // come from the file.
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("lastSceneIndex"));
        EXPECT_EQ(store.GetInt("lastSceneIndex", -1), -1);
        store.SetInt("lastSceneIndex", 4);
        store.SetInt("lastSceneIndex", 3);
        // Written as a subtraction because 2147483648 does not fit a 32-bit int, and negating it
        // would not give an int constant.
        store.SetInt("negative", -2147483647 - 1);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.DeleteKey("never there");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadBytes(file), R"({"lastSceneIndex":3,"negative":-2147483648})");
    KeyValueStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("lastSceneIndex"), 3);
    EXPECT_EQ(reloaded.GetInt("negative"), -2147483647 - 1);
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // Neither a file that does not exist yet nor deleting an unknown key is worth a log line.
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(KeyValueStoreTest, ABrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
    // In turn: a value of the wrong type, a root that is not an object, a truncated object, and
    // bytes that are not JSON at all.
    for (const char* bad : {R"({"lastSceneIndex":"two"})", "[1]", "{\"a\":1", "\x89PNG\r\n"}) {
        Engine::Log::Clear();
        const auto file = temp.Path() / "Preferences.json";
        WriteBytes(file, bad);
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("lastSceneIndex")) << bad;
        EXPECT_FALSE(FileSystem::Exists(file)) << bad;
        ASSERT_EQ(Engine::Log::Lines().size(), 1u) << bad;
        const std::string& line = Engine::Log::Lines()[0];
        EXPECT_TRUE(line.starts_with("KeyValueStore: could not read " + file.string())) << line;
        // Cuts the new path out of the log line: it starts 12 characters after the match, the
        // length of "moved it to ", and ends before " and started". Changing the wording of the
        // message breaks this.
        const auto aside = line.substr(line.find("moved it to ") + 12,
                                       line.find(" and started") - line.find("moved it to ") - 12);
        EXPECT_EQ(ReadBytes(aside), bad);
    }
}

TEST_F(KeyValueStoreTest, AFailedSaveKeepsTheOldFileAndIsLogged) {
    const auto file = temp.Path() / "Preferences.json";
    KeyValueStore store(file);
    store.SetInt("lastSceneIndex", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("lastSceneIndex", 2);
    // Installed after the first save, so the file holds 1 while the store already holds 2.
    FileSystem::SetFailureHook(
        [](FileSystem::WriteStep step) { return step == FileSystem::WriteStep::Write; });
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(file), R"({"lastSceneIndex":1})");
    EXPECT_TRUE(Engine::Log::Contains("KeyValueStore: could not write " + file.string()));
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"Preferences.json"});
}

TEST_F(KeyValueStoreTest, PreferencesFollowTheDataFolder) {
    Testing::TempFolder other;
    Engine::DataFolder::SetOverride(temp.Path());
    // Preferences() is called afresh each time because the store it gives depends on the data
    // folder in force at that moment.
    KeyValueStore::Preferences().SetInt("lastSceneIndex", 5);
    ASSERT_TRUE(KeyValueStore::Preferences().Save());
    EXPECT_EQ(KeyValueStore::Preferences().File(), temp.Path() / "Preferences.json");

    Engine::DataFolder::SetOverride(other.Path());
    EXPECT_FALSE(KeyValueStore::Preferences().HasKey("lastSceneIndex"));
    Engine::DataFolder::SetOverride(temp.Path());
    EXPECT_EQ(KeyValueStore::Preferences().GetInt("lastSceneIndex"), 5);
}

} // namespace
