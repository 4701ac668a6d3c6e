// The shipped menu and its progress record: the game counts its five finite levels and the infinite one,
// a record kept by the earlier three-level game is moved aside untouched (never overwritten) and play
// starts from a fresh record with the first level open, and completing a level opens the next, through to
// the infinite level after the last finite one.
#include "shell/GameManager.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "shell/ShellFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using Orvane::GameManager;
using Orvane::LevelStatus;
using Orvane::SavedLevel;
using Orvane::SaveInfo;
using Orvane::SaveLoadManager;

namespace {

class ShippedProgressTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
    }
    void TearDown() override {
        Testing::ResetWorld();
        Engine::SceneManager::LoadBuildList(); // the fixtures' list again
        ShellFolder::TearDown();
    }
};

TEST_F(ShippedProgressTest, AThreeLevelRecordIsKeptAsideAndEachCompletedLevelOpensTheNext) {
    SaveInfo old(3);
    old.AccumulatedCoins = 240;
    old.SavedLevels = {{LevelStatus::Completed, 9000, 2, 2},
                       {LevelStatus::Completed, 7000, 2, 2},
                       {LevelStatus::Ongoing, 0, 2, 2}};
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, old));
    const std::string oldBytes = Testing::ReadBytes(SaveFilePath());

    Engine::SceneManager::LoadSceneNow(0);
    Testing::RunFrames(2); // the menu saves its fresh record
    GameManager* manager = GameManager::Instance();
    ASSERT_EQ(manager->CurrentSaveInfo().SavedLevels.size(), 6u);
    EXPECT_EQ(manager->CurrentSaveInfo(), SaveInfo(6));
    std::set<std::string> files = Testing::Entries(SaveFolder());
    files.erase("Save File.json");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files.begin()->starts_with("Save File.levels-3-")) << *files.begin();
    EXPECT_EQ(Testing::ReadBytes(SaveFolder() / *files.begin()), oldBytes);

    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Engine::SceneManager::LoadSceneNow(level);
        Testing::RunFrames(1);
        ASSERT_EQ(manager->GetCurrentLevelIndex(), level);
        ASSERT_TRUE(manager->SaveLevelStats(1000 * level, 10 * level, true));
        const std::vector<SavedLevel>& now = manager->CurrentSaveInfo().SavedLevels;
        EXPECT_EQ(now[static_cast<std::size_t>(level - 1)].Status, LevelStatus::Completed);
        EXPECT_EQ(now[static_cast<std::size_t>(level)].Status, LevelStatus::Ongoing);
        for (std::size_t later = static_cast<std::size_t>(level) + 1; later < now.size(); ++later)
            EXPECT_EQ(now[later].Status, LevelStatus::NotAvailable) << later;
    }
    EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName), manager->CurrentSaveInfo());
}

} // namespace
