// Reads and writes the progress and settings records, each one JSON line in "<name>.json" inside the save
// folder of the data folder.
// A player must never lose progress to a bad file: every write replaces the file atomically, and a file that
// is there but is not a readable record (or, for progress, was written for another number of levels) is
// moved aside under a new name beside it, with one log line naming both paths, before the game goes on with
// a fresh record. Nothing here is ever deleted except by DeleteSaveFile.
#pragma once
#include "shell/ControlsRecord.h"
#include "shell/GameSettings.h"
#include "shell/SaveInfo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane {

class SaveLoadManager {
public:
    using FileName = std::optional<std::string_view>;

    static constexpr const char* SaveFileName = "Save File";
    static constexpr const char* SettingsFileName = "Settings File";
    static constexpr const char* DefaultSaveFolderName = "Save Folder";
    // Far above any real record; anything larger is treated as broken without being read.
    static constexpr std::uintmax_t MaxRecordBytes = 1024 * 1024;

    static const std::string& SaveFolderName();
    // The data folder joined with the save folder name.
    static std::filesystem::path SaveFolderPath();
    // Creates the save folder if it does not exist; true when it exists afterwards.
    static bool VerifySaveFolder();
    // Removes the temporary files of saves that a killed process left in the save folder (never anything
    // else, never another folder), with one log line when there were any.
    static void RemoveStaleTemporaries();

    // Writes the record to its file, replacing it whole. Nothing for an absent name; false, logged, when the
    // write failed (the old file is then intact).
    static bool SaveFile(FileName fileName, const SaveInfo& data);
    static bool SaveFile(FileName fileName, const GameSettings& data);
    static bool SaveFile(FileName fileName, const ControlsRecord& data);

    // The record in the file, or nothing when the name is absent (the disk is not touched), the file is
    // missing, or the file was broken and has been moved aside. Defined for SaveInfo, GameSettings and
    // ControlsRecord.
    template <class Record>
    static std::optional<Record> LoadFile(FileName fileName);
    // The same; a record read with unknown or missing keys comes back with keyIssues saying which
    // ("unknown key /AccumulatedCoinz, missing key /AccumulatedCoins"), empty otherwise.
    template <class Record>
    static std::optional<Record> LoadFile(FileName fileName, std::string& keyIssues);

    // Moves the file aside before a save replaces it, since it was read with the key issues given, so
    // that what a damaged key held is not lost; one log line names both paths.
    static void KeepAside(FileName fileName, const std::string& keyIssues);

    // The progress record when its level list has exactly levelsNumber entries. A record written for another
    // number of levels is moved aside like a broken file and nothing is returned, so the caller starts from
    // SaveInfo(levelsNumber) and the next save does not overwrite the old progress.
    static std::optional<SaveInfo> LoadSaveInfo(FileName fileName, int levelsNumber);

    // True when a file was deleted, false when there was none (or no name).
    static bool DeleteSaveFile(FileName fileName);

    // Switches to a new save folder that starts without records. The old folder is kept, moved aside under
    // a new name, not deleted; if the new folder cannot be made, everything stays as it was and false is
    // returned. newName must be a plain folder name.
    static bool RenameSaveFolder(std::string_view newName);

    // The file a record name maps to, or nothing for an absent or unusable name.
    static std::optional<std::filesystem::path> FilePath(FileName fileName);
};

} // namespace Orvane
