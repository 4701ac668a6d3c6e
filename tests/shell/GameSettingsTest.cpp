/*
 * Checks the JSON form of the game settings: the exact text written for defaults and for changed
 * values, and what a load makes of a partial file. The file tests go through SaveLoadManager in
 * the fixture's folder, so text, disk and parsing are covered together.
 */
#include "shell/GameSettings.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/TempFolder.h"
#include "shell/ShellFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::JsonRecord;
using Orvane::GameSettings;
using Orvane::InputMethod;
using Orvane::SaveLoadManager;

namespace {

TEST(GameSettingsTest, DefaultsAreWrittenAsOneLineInDeclaredOrder) {
    EXPECT_EQ(
        JsonRecord::Dump(GameSettings().ToJson()),
        R"({"DifficultyLevel":0,"MasterVolume":1.0,"MusicVolume":1.0,"SfxVolume":1.0,"IsAutoFiring":false,)"
        R"("CurrentInputMehtod":0,"HasSeenHowToPlay":false})");
}

using GameSettingsFileTest = Testing::ShellFolder;

TEST_F(GameSettingsFileTest, TheSettingsFileReadsBackExactlyAsWritten) {
    // Every field gets a value other than its default, so a field lost in writing or reading
    // cannot pass unnoticed.
    GameSettings written;
    written.DifficultyLevel = 2;
    written.MasterVolume = -80.0f;
    // The expected text has 0.8; a float widened to double before printing would give
    // 0.800000011920929 and fail the byte comparison.
    written.MusicVolume = 0.8f;
    written.SfxVolume = -12.25f;
    written.IsAutoFiring = true;
    written.CurrentInputMehtod = InputMethod::Pointer;
    written.HasSeenHowToPlay = true;
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, written));
    EXPECT_EQ(
        Testing::ReadBytes(SettingsFilePath()),
        R"({"DifficultyLevel":2,"MasterVolume":-80.0,"MusicVolume":0.8,"SfxVolume":-12.25,"IsAutoFiring":true,)"
        R"("CurrentInputMehtod":1,"HasSeenHowToPlay":true})");

    auto read = SaveLoadManager::LoadFile<GameSettings>(SaveLoadManager::SettingsFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);
    // Matching values are not enough: a load that logs a complaint also fails.
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(GameSettingsFileTest, MissingKeysTakeTheirDefaultsAndADifficultyBeyondHardIsKept) {
    // The multiplier clamps the difficulty where it applies it, so an unusual value is not a broken file.
    std::filesystem::create_directories(SaveFolder());
    // Two known keys and one unknown: the unknown one must be ignored, and the five absent fields
    // must equal those of a fresh GameSettings.
    Testing::WriteBytes(SettingsFilePath(), R"({"IsAutoFiring":true,"DifficultyLevel":5,"Unknown":[1]})");
    auto read = SaveLoadManager::LoadFile<GameSettings>(SaveLoadManager::SettingsFileName);
    ASSERT_TRUE(read);
    GameSettings expected;
    expected.IsAutoFiring = true;
    expected.DifficultyLevel = 5;
    EXPECT_EQ(*read, expected);
}

} // namespace
