// A temporary data folder for one test in a fresh world: the save folder and its records live there, and
// the log starts empty. Everything the records code keeps between calls is put back afterwards; the world
// is emptied while the temporary folder is still in use, so nothing it saves on the way out lands elsewhere.
#pragma once
#include "platform/base/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempFolder.h"
#include "shell/SaveLoadManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Testing {

class ShellFolder : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_FALSE(temp.Path().empty());
        Engine::DataFolder::SetOverride(temp.Path());
        Engine::Log::Clear();
    }
    void TearDown() override {
        ResetWorld();
        Engine::FileSystem::ClearFailureHook();
        if (Orvane::SaveLoadManager::SaveFolderName() != Orvane::SaveLoadManager::DefaultSaveFolderName)
            Orvane::SaveLoadManager::RenameSaveFolder(Orvane::SaveLoadManager::DefaultSaveFolderName);
        Engine::DataFolder::ClearOverride();
        WorldTest::TearDown();
    }

    std::filesystem::path SaveFolder() const { return temp.Path() / "Save Folder"; }
    std::filesystem::path SaveFilePath() const { return SaveFolder() / "Save File.json"; }
    std::filesystem::path SettingsFilePath() const { return SaveFolder() / "Settings File.json"; }

    TempFolder temp;
};

} // namespace Testing
