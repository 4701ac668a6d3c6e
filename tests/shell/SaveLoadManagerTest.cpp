/*
 * Checks how the game's progress and settings are kept as JSON files in a save folder, mostly by
 * comparing the bytes and names on disk before and after a call. The rule behind nearly all the
 * tests is that no record a player had is lost: a failed write leaves the old file, and a file
 * that cannot be used is moved aside under a new name before a fresh one takes its place. The log
 * is checked too, since it tells where a moved file went. The file system's failure hook, the log
 * and the folder name are shared static state.
 */
#include "platform/io/JsonRecord.h"
#include "shell/ShellFolder.h"

#include <gtest/gtest.h>

using Engine::FileSystem;
using Orvane::GameSettings;
using Orvane::LevelStatus;
using Orvane::SaveInfo;
using Orvane::SaveLoadManager;
using Testing::Entries;
using Testing::ReadBytes;
using Testing::WriteBytes;

namespace {

// The name goes without its extension; the manager adds ".json", so the file on disk is "Save
// File.json".
const char* const SaveFile = SaveLoadManager::SaveFileName;

using SaveLoadManagerTest = Testing::ShellFolder;

// Differs from a fresh record in coins, ship index and first level, so a load that quietly gave
// defaults would not compare equal. It writes the first level, so levels must be at least 1; a
// record without levels is made with SaveInfo(0).
SaveInfo Progress(int levels, int coins) {
    SaveInfo record(levels);
    record.AccumulatedCoins = coins;
    record.SelectedPlayerIndex = 1;
    record.SavedLevels[0] = {LevelStatus::Completed, 1200, 0, 0};
    return record;
}

TEST_F(SaveLoadManagerTest, AFirstStartMakesTheFolderAndTheFirstSaveWritesTheFile) {
    EXPECT_EQ(SaveLoadManager::SaveFolderPath(), SaveFolder());
    EXPECT_FALSE(FileSystem::Exists(SaveFolder()));
    // A file that is not there is the ordinary first start: the load gives nothing and, as the
    // count at the end shows, logs nothing.
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(SaveFile));
    EXPECT_TRUE(SaveLoadManager::VerifySaveFolder());
    EXPECT_TRUE(FileSystem::IsFolder(SaveFolder()));
    EXPECT_TRUE(Entries(SaveFolder()).empty());

    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(3, 35)));
    // Comparing the whole set of names also shows that the save leaves no temporary file behind.
    EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
    EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveFile), Progress(3, 35));
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(SaveLoadManagerTest, ASaveRecreatesAFolderRemovedWhileRunning) {
    ASSERT_TRUE(SaveLoadManager::VerifySaveFolder());
    // The folder goes away without the manager being told, so SaveFile has to make it again and
    // cannot rely on the earlier VerifySaveFolder.
    std::filesystem::remove_all(SaveFolder());
    EXPECT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 1)));
    EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveFile), Progress(2, 1));
}

TEST_F(SaveLoadManagerTest, AnAbsentNameDoesNothingAndAnUnplainNameIsRefused) {
    // No name and an empty name both mean "no file": the calls return false without a log line and
    // do not even create the save folder.
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(std::nullopt));
    EXPECT_FALSE(SaveLoadManager::LoadFile<GameSettings>(""));
    EXPECT_FALSE(SaveLoadManager::SaveFile(std::nullopt, SaveInfo(1)));
    EXPECT_FALSE(SaveLoadManager::DeleteSaveFile(std::nullopt));
    EXPECT_EQ(Engine::Log::Count(), 0u);
    EXPECT_TRUE(Entries(temp.Path()).empty());

    // The first name would put the file beside the save folder, the second in a folder below it,
    // and the third names the parent folder itself.
    for (const char* name : {"../Save File", "sub/Save File", ".."}) {
        // Cleared for each name, so a message left by the one before cannot satisfy the check.
        Engine::Log::Clear();
        EXPECT_FALSE(SaveLoadManager::SaveFile(name, SaveInfo(1))) << name;
        EXPECT_TRUE(Engine::Log::Contains("is not a plain file name")) << name;
    }
    EXPECT_TRUE(Entries(temp.Path()).empty());
}

TEST_F(SaveLoadManagerTest, DeleteSaveFileIsTrueOnceThenFalse) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, SaveInfo(2)));
    EXPECT_TRUE(SaveLoadManager::DeleteSaveFile(SaveFile));
    // With nothing left to delete the answer is false.
    EXPECT_FALSE(SaveLoadManager::DeleteSaveFile(SaveFile));
    EXPECT_FALSE(FileSystem::Exists(SaveFilePath()));
}

TEST_F(SaveLoadManagerTest, AWriteThatFailsMidwayLeavesTheOldFileIntact) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 35)));
    const std::string before = ReadBytes(SaveFilePath());
    // The hook fails a step by returning true. Only the Write step fails here, so the save gets as
    // far as writing and then has to clean up.
    FileSystem::SetFailureHook(
        [](FileSystem::WriteStep step) { return step == FileSystem::WriteStep::Write; });

    EXPECT_FALSE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 9999)));
    // Bytes are compared, not records, so even a change that still parses would show.
    EXPECT_EQ(ReadBytes(SaveFilePath()), before);
    // The half-written file must not stay in the folder either.
    EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_TRUE(Engine::Log::Contains("SaveLoadManager: could not write " + SaveFilePath().string()));

    // The hook is static and would fail the writes of later tests if it stayed.
    FileSystem::ClearFailureHook();
    EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveFile), Progress(2, 35));
}

// The bytes of a file that is there but is not a record must survive on disk, under a new name.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* what;
    // Without ".json". It also decides which record type the file is loaded as.
    const char* fileName;
    // A std::string, because the bytes may include zeros, where a C string would end.
    std::string bytes;
};

// GoogleTest calls this to show the parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.what;
}

// A linear congruential generator with a fixed seed, so the bytes are the same in each run. The
// unsigned arithmetic wraps by definition, and the shift skips the low bits, which repeat after
// short periods.
std::string Noise() {
    std::string bytes(512, '\0');
    unsigned state = 12345;
    for (char& c : bytes)
        c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

// The spaces alone fill the limit, and the 25 characters around them take the file over it.
std::string OverOneMebibyte() {
    // Valid JSON: only its size makes it broken.
    return R"({"SelectedPlayerIndex":0)" + std::string(SaveLoadManager::MaxRecordBytes, ' ') + "}";
}

// A whole, valid record. The Truncated case takes its first half, which never closes its brackets.
const std::string ExampleLine =
    R"({"SelectedPlayerIndex":0,"AccumulatedCoins":35,"SavedLevels":[{"Status":1,"HighScore":1200,)"
    R"("WeaponsUpgradeLevel":0,"VisualUpgradeLevel":0},{"Status":2,"HighScore":0,"WeaponsUpgradeLevel":2,)"
    R"("VisualUpgradeLevel":1}]})";

// Joins the save folder fixture with one BrokenCase, so each kind of damage runs as a test of its
// own in a new folder.
class BrokenFile : public SaveLoadManagerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFile, IsMovedAsideWithOneLogLineAndTheGameStartsFresh) {
    const BrokenCase& c = GetParam();
    const std::filesystem::path file = SaveFolder() / (std::string(c.fileName) + ".json");
    ASSERT_TRUE(SaveLoadManager::VerifySaveFolder());
    WriteBytes(file, c.bytes);

    // Settings are loaded as GameSettings and progress as SaveInfo, since a wrong type is only
    // wrong for the record that has that key.
    const bool loaded = std::string(c.fileName) == SaveFile
                            ? SaveLoadManager::LoadFile<SaveInfo>(c.fileName).has_value()
                            : SaveLoadManager::LoadFile<GameSettings>(c.fileName).has_value();
    EXPECT_FALSE(loaded);

    const std::set<std::string> entries = Entries(SaveFolder());
    // One entry means the file was moved, not copied: the old name is free again.
    ASSERT_EQ(entries.size(), 1u);
    const std::filesystem::path aside = SaveFolder() / *entries.begin();
    // The part after "broken-" varies, so only the start and the extension are checked; the name
    // looks like "Save File.broken-….json".
    EXPECT_TRUE(aside.filename().string().starts_with(std::string(c.fileName) + ".broken-")) << aside;
    EXPECT_EQ(aside.extension(), ".json");
    EXPECT_EQ(ReadBytes(aside), c.bytes);

    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    const std::string& line = Engine::Log::Lines()[0];
    EXPECT_TRUE(line.starts_with("SaveLoadManager: " + file.string() + " is not a readable record")) << line;
    // The same line names the old path and the new one, so a player can find the file again.
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);

    // Going on with a fresh record: the next save writes a new file and leaves the moved one alone.
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, SaveInfo(2)));
    // The save above writes the progress file in the settings cases too; in each case the moved
    // file keeps its bytes.
    EXPECT_EQ(ReadBytes(aside), c.bytes);
}

// Several cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, 1e39 is
// over the largest float (about 3.4e38), and status 3 follows the last valid one. DeeplyNested has
// 800,000 brackets, less than a mebibyte, so its depth is the trouble: a reader that calls itself
// for each level could run out of stack.
INSTANTIATE_TEST_SUITE_P(
    EachKind, BrokenFile,
    ::testing::Values(
        BrokenCase{"Truncated", SaveFile, ExampleLine.substr(0, ExampleLine.size() / 2)},
        BrokenCase{"NotJson", SaveFile, "SelectedPlayerIndex=0"}, BrokenCase{"Empty", SaveFile, ""},
        BrokenCase{"BinaryNoise", SaveFile, Noise()}, BrokenCase{"WrongShapeArray", SaveFile, "[0,35,[]]"},
        BrokenCase{"WrongShapeNumber", SaveFile, "35"},
        BrokenCase{"LevelListNotAList", SaveFile, R"({"SavedLevels":{"Status":1}})"},
        BrokenCase{"LevelEntryNotAnObject", SaveFile, R"({"SavedLevels":[2]})"},
        BrokenCase{"WrongTypedKey", SaveFile, R"({"SelectedPlayerIndex":"0","AccumulatedCoins":35})"},
        BrokenCase{"WrongTypedNestedKey", SaveFile, R"({"SavedLevels":[{"HighScore":12.5}]})"},
        BrokenCase{"StatusOutOfRange", SaveFile, R"({"SavedLevels":[{"Status":3}]})"},
        BrokenCase{"CoinsBeyond32Bits", SaveFile, R"({"AccumulatedCoins":2147483648})"},
        BrokenCase{"OverOneMebibyte", SaveFile, OverOneMebibyte()},
        BrokenCase{"DeeplyNested", SaveFile,
                   R"({"SavedLevels":)" + std::string(400000, '[') + std::string(400000, ']') + "}"},
        BrokenCase{"SettingsTruncated", SaveLoadManager::SettingsFileName, R"({"DifficultyLevel":1,"Mas)"},
        BrokenCase{"SettingsWrongTypedBool", SaveLoadManager::SettingsFileName, R"({"IsAutoFiring":"yes"})"},
        BrokenCase{"SettingsInputMethodOutOfRange", SaveLoadManager::SettingsFileName,
                   R"({"CurrentInputMehtod":2})"},
        BrokenCase{"SettingsVolumeBeyondFloat", SaveLoadManager::SettingsFileName,
                   R"({"MasterVolume":1e39})"},
        BrokenCase{"SettingsEmpty", SaveLoadManager::SettingsFileName, ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& testInfo) { return testInfo.param.what; });

// Both files are moved within moments of each other, so the new names must differ even then.
TEST_F(SaveLoadManagerTest, TwoBrokenFilesInARowAreBothKept) {
    ASSERT_TRUE(SaveLoadManager::VerifySaveFolder());
    WriteBytes(SaveFilePath(), "first");
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(SaveFile));
    WriteBytes(SaveFilePath(), "second");
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(SaveFile));
    // The contents are collected because the new names cannot be known ahead. Had the second move
    // replaced the first file, only "second" would be here.
    std::set<std::string> contents;
    for (const std::string& name : Entries(SaveFolder()))
        contents.insert(ReadBytes(SaveFolder() / name));
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(SaveLoadManagerTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    // This makes a folder named "Save File.json". It has to be moved away, or no save could ever
    // take that name.
    ASSERT_TRUE(FileSystem::CreateFolders(SaveFilePath()));
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(SaveFile));
    EXPECT_TRUE(SaveLoadManager::SaveFile(SaveFile, SaveInfo(1)));
    EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveFile), SaveInfo(1));
}

TEST_F(SaveLoadManagerTest, ProgressForAnotherLevelCountIsSetAsideBeforeTheNextSave) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(4, 500)));
    const std::string fourLevels = ReadBytes(SaveFilePath());

    // The game now has five level scenes: it starts fresh, and the old progress stays on disk.
    EXPECT_FALSE(SaveLoadManager::LoadSaveInfo(SaveFile, 5));
    // The old file is gone from its place right after the load, so the next save cannot overwrite
    // it.
    EXPECT_FALSE(FileSystem::Exists(SaveFilePath()));
    const std::set<std::string> entries = Entries(SaveFolder());
    ASSERT_EQ(entries.size(), 1u);
    const std::filesystem::path aside = SaveFolder() / *entries.begin();
    // The name carries the old level count, which tells this file from one that was broken.
    EXPECT_TRUE(aside.filename().string().starts_with("Save File.levels-4-")) << aside;
    EXPECT_EQ(ReadBytes(aside), fourLevels);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    const std::string& line = Engine::Log::Lines()[0];
    EXPECT_TRUE(line.starts_with("SaveLoadManager: " + SaveFilePath().string() +
                                 " holds 4 levels where the game has 5"))
        << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, SaveInfo(5)));
    // Five levels saved and five asked for: the new record loads where it is.
    EXPECT_EQ(SaveLoadManager::LoadSaveInfo(SaveFile, 5), SaveInfo(5));
    EXPECT_EQ(ReadBytes(aside), fourLevels);
}

TEST_F(SaveLoadManagerTest, ProgressForTheSameLevelCountLoadsInPlace) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(4, 500)));
    EXPECT_EQ(SaveLoadManager::LoadSaveInfo(SaveFile, 4), Progress(4, 500));
    // Zero levels match a game with zero levels; an empty list is a record like the others, not a
    // mismatch.
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, SaveInfo(0)));
    EXPECT_EQ(SaveLoadManager::LoadSaveInfo(SaveFile, 0), SaveInfo(0));
    EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(SaveLoadManagerTest, RenameSaveFolderStartsANewFolderAndKeepsTheOldRecords) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 35)));
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, GameSettings()));
    const std::string progress = ReadBytes(SaveFilePath());

    ASSERT_TRUE(SaveLoadManager::RenameSaveFolder("Profile 2"));
    EXPECT_EQ(SaveLoadManager::SaveFolderName(), "Profile 2");
    EXPECT_EQ(SaveLoadManager::SaveFolderPath(), temp.Path() / "Profile 2");
    // The new folder starts empty, and the load below finds nothing: progress does not follow the
    // rename.
    EXPECT_TRUE(Entries(temp.Path() / "Profile 2").empty());
    EXPECT_FALSE(SaveLoadManager::LoadFile<SaveInfo>(SaveFile));

    // The old folder is not deleted: it sits beside the new one with both records.
    std::filesystem::path kept;
    // The old folder's new name ends in a part that varies, so it is found by its start. If none
    // matches, kept stays empty and the next check fails.
    for (const std::string& name : Entries(temp.Path()))
        if (name.starts_with("Save Folder.old-")) kept = temp.Path() / name;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadBytes(kept / "Save File.json"), progress);
    EXPECT_TRUE(FileSystem::Exists(kept / "Settings File.json"));
    EXPECT_TRUE(Engine::Log::Contains(kept.string()));
}

// Here the old and new paths are the same, so the old folder has to be out of the way before the
// new one is made. The two entries at the end are the empty folder and the kept one.
TEST_F(SaveLoadManagerTest, RenameSaveFolderToItsOwnNameStartsItEmptyAndKeepsTheOldOne) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 35)));
    ASSERT_TRUE(SaveLoadManager::RenameSaveFolder(SaveLoadManager::DefaultSaveFolderName));
    EXPECT_TRUE(Entries(SaveFolder()).empty());
    EXPECT_EQ(Entries(temp.Path()).size(), 2u);
}

TEST_F(SaveLoadManagerTest, AFailedRenameChangesNothing) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveFile, Progress(2, 35)));
    // A file already has this name, so the new folder cannot be made there; the other names in the
    // loop are not plain folder names.
    WriteBytes(temp.Path() / "Blocked", "a file where the new folder would go");
    for (const char* name : {"Blocked", "..", ".", "", "a/b", "../../elsewhere"}) {
        Engine::Log::Clear();
        EXPECT_FALSE(SaveLoadManager::RenameSaveFolder(name)) << name;
        // An empty name is logged here, unlike in LoadFile, where it silently means "no file".
        EXPECT_EQ(Engine::Log::Count(), 1u) << name;
        EXPECT_EQ(SaveLoadManager::SaveFolderName(), "Save Folder") << name;
        EXPECT_EQ(SaveLoadManager::LoadFile<SaveInfo>(SaveFile), Progress(2, 35)) << name;
        // Nothing new may appear and the old folder must be back under its own name, even for
        // "Blocked", where the name itself is fine and only the place is taken.
        EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"Blocked", "Save Folder"})) << name;
    }
}

} // namespace
