/*
 * Stores records as JSON files in the save folder and reads them back. Saving goes through
 * FilePath, which refuses a name that is not a single path component, then VerifySaveFolder and an
 * atomic write. Loading reads, parses and checks the record, and tries to move a file that fails
 * one of these steps aside, so that the next save does not overwrite it. Paths are worked out at
 * each call from the shared folder name, so calls made after RenameSaveFolder has changed it use
 * the new folder.
 */
#include "shell/SaveLoadManager.h"

#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileSystem.h"
#include "platform/io/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane {
namespace {

using Engine::FileSystem;
using Engine::Log::Write;

// The folder name is a project constant that renaming the save folder changes at run time.
std::string& folderName() {
    // Returned by reference because RenameSaveFolder assigns the new name through it.
    return ProjectConstants::SaveFolderName;
}

// One path component, so that a name can neither reach outside the data folder nor into a subfolder.
bool isPlainName(std::string_view name) {
    // A NUL is refused as well, because system calls end a path there and would reach a different
    // file from the one named.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

void setAside(const std::filesystem::path& path, std::string_view tag, const std::string& reason) {
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(path, tag);
    if (aside)
        Write("SaveLoadManager: " + path.string() + " " + reason + "; moved it to " + aside->string() +
              " and started from a fresh record.");
    else
        Write("SaveLoadManager: " + path.string() + " " + reason +
              "; it could not be moved aside, started from a fresh record.");
}

template <class Record>
bool save(SaveLoadManager::FileName fileName, const Record& data) {
    std::optional<std::filesystem::path> path = SaveLoadManager::FilePath(fileName);
    if (!path) return false;
    // The result is not needed here: VerifySaveFolder logs its own failure, and the write below
    // decides whether the record counts as saved.
    SaveLoadManager::VerifySaveFolder();
    std::string error;
    if (FileSystem::WriteAtomic(*path, Engine::JsonRecord::Dump(data.ToJson()), &error)) return true;
    Write("SaveLoadManager: could not write " + path->string() + ": " + error);
    return false;
}

} // namespace

const std::string& SaveLoadManager::SaveFolderName() {
    return folderName();
}

std::filesystem::path SaveLoadManager::SaveFolderPath() {
    return Engine::DataFolder::Path() / folderName();
}

bool SaveLoadManager::VerifySaveFolder() {
    std::filesystem::path folder = SaveFolderPath();
    if (FileSystem::IsFolder(folder)) return true;
    if (FileSystem::CreateFolders(folder)) return true;
    Write("SaveLoadManager: could not create the folder " + folder.string());
    return false;
}

void SaveLoadManager::RemoveStaleTemporaries() {
    const std::filesystem::path folder = SaveFolderPath();
    if (int removed = FileSystem::RemoveStaleTemporaries(folder); removed > 0)
        Write("SaveLoadManager: removed " + std::to_string(removed) + " temporary file" +
              (removed == 1 ? "" : "s") + " left in " + folder.string() + " by an interrupted save.");
}

std::optional<std::filesystem::path> SaveLoadManager::FilePath(FileName fileName) {
    // An absent or empty name quietly means there is nothing to do, whereas a malformed one is
    // logged below. The extension is added here, so callers pass "Progress" and not
    // "Progress.json".
    if (!fileName || fileName->empty()) return std::nullopt;
    if (!isPlainName(*fileName)) {
        Write("SaveLoadManager: \"" + std::string(*fileName) + "\" is not a plain file name; nothing done.");
        return std::nullopt;
    }
    return SaveFolderPath() / (std::string(*fileName) + ".json");
}

bool SaveLoadManager::SaveFile(FileName fileName, const SaveInfo& data) {
    return save(fileName, data);
}

bool SaveLoadManager::SaveFile(FileName fileName, const GameSettings& data) {
    return save(fileName, data);
}

bool SaveLoadManager::SaveFile(FileName fileName, const ControlsRecord& data) {
    return save(fileName, data);
}

template <class Record>
std::optional<Record> SaveLoadManager::LoadFile(FileName fileName) {
    std::string ignored;
    return LoadFile<Record>(fileName, ignored);
}

// Gives nullopt both for a missing file and for a broken one, but a missing file passes without a
// message while a broken one is set aside and logged. keyIssues is emptied first and is filled
// only when a record is returned.
template <class Record>
std::optional<Record> SaveLoadManager::LoadFile(FileName fileName, std::string& keyIssues) {
    keyIssues.clear();
    std::optional<std::filesystem::path> path = FilePath(fileName);
    if (!path) return std::nullopt;
    FileSystem::ReadResult read = FileSystem::ReadText(*path, MaxRecordBytes);
    if (read.status == FileSystem::ReadStatus::Missing) return std::nullopt;

    // One string carries the reason to setAside from whichever step failed: the read itself, Parse
    // or ReadJson.
    std::string error = read.error;
    if (read.Ok()) {
        std::optional<nlohmann::ordered_json> parsed = Engine::JsonRecord::Parse(read.text, error);
        Record record;
        std::vector<std::string> issues;
        if (parsed && record.ReadJson(*parsed, error, &issues)) {
            for (const std::string& issue : issues)
                keyIssues += (keyIssues.empty() ? "" : ", ") + issue;
            return record;
        }
    }
    setAside(*path, "broken", "is not a readable record (" + error + ")");
    return std::nullopt;
}

// The template bodies are in this source file, so other files can link only against the
// instantiations listed here. A new record type needs a line for each overload it is loaded
// through.
template std::optional<SaveInfo> SaveLoadManager::LoadFile<SaveInfo>(FileName);
template std::optional<GameSettings> SaveLoadManager::LoadFile<GameSettings>(FileName);
template std::optional<SaveInfo> SaveLoadManager::LoadFile<SaveInfo>(FileName, std::string&);
template std::optional<GameSettings> SaveLoadManager::LoadFile<GameSettings>(FileName, std::string&);
template std::optional<ControlsRecord> SaveLoadManager::LoadFile<ControlsRecord>(FileName, std::string&);
template std::optional<ControlsRecord> SaveLoadManager::LoadFile<ControlsRecord>(FileName);

// Moves the file instead of copying it, so on success nothing stands under the original name until
// the next save. keyIssues is used only as text for the log.
void SaveLoadManager::KeepAside(FileName fileName, const std::string& keyIssues) {
    std::optional<std::filesystem::path> path = FilePath(fileName);
    if (!path || !FileSystem::Exists(*path)) return;
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(*path, "keys");
    if (aside)
        Write("SaveLoadManager: " + path->string() + " was read with " + keyIssues + "; kept it as " +
              aside->string() + " before saving over it.");
    else
        Write("SaveLoadManager: " + path->string() + " was read with " + keyIssues +
              "; it could not be kept aside and is saved over.");
}

std::optional<SaveInfo> SaveLoadManager::LoadSaveInfo(FileName fileName, int levelsNumber) {
    std::optional<SaveInfo> record = LoadFile<SaveInfo>(fileName);
    if (!record) return std::nullopt;
    // A level count below 1 expects an empty list, the same rule as in SaveInfo's constructor.
    const std::size_t expected = levelsNumber < 1 ? 0 : static_cast<std::size_t>(levelsNumber);
    if (record->SavedLevels.size() == expected) return record;
    const std::string count = std::to_string(record->SavedLevels.size());
    // FilePath has a value here, since LoadFile has just read a record under the same name. A
    // record of 12 levels in a game of 15 gets the tag "levels-12".
    setAside(*FilePath(fileName), "levels-" + count,
             "holds " + count + " levels where the game has " + std::to_string(expected));
    return std::nullopt;
}

bool SaveLoadManager::DeleteSaveFile(FileName fileName) {
    std::optional<std::filesystem::path> path = FilePath(fileName);
    return path && FileSystem::RemoveFile(*path);
}

bool SaveLoadManager::RenameSaveFolder(std::string_view newName) {
    if (!isPlainName(newName)) {
        Write("SaveLoadManager: \"" + std::string(newName) + "\" is not a plain folder name; nothing done.");
        return false;
    }
    // Taken before the name changes, because SaveFolderPath follows the current name.
    const std::filesystem::path oldFolder = SaveFolderPath();
    std::optional<std::filesystem::path> aside;
    if (FileSystem::IsFolder(oldFolder)) {
        // The old folder is moved first, even when the new name equals the current one; the
        // records then stay in the folder set aside and a new folder takes the old place.
        aside = FileSystem::MoveAside(oldFolder, "old");
        if (!aside) {
            Write("SaveLoadManager: could not move " + oldFolder.string() +
                  " aside; the save folder is unchanged.");
            return false;
        }
    }
    const std::filesystem::path newFolder = Engine::DataFolder::Path() / std::string(newName);
    if (!FileSystem::CreateFolders(newFolder)) {
        // Puts the records back where SaveFolderPath still looks for them, as the name has not
        // changed yet.
        if (aside) FileSystem::MoveNoReplace(*aside, oldFolder);
        Write("SaveLoadManager: could not create " + newFolder.string() + "; the save folder is unchanged.");
        return false;
    }
    // Set once the new folder exists, so the failures above return with the name untouched.
    folderName() = std::string(newName);
    if (aside)
        Write("SaveLoadManager: the records of " + oldFolder.string() + " were kept in " + aside->string() +
              "; new records go to " + newFolder.string() + ".");
    return true;
}

} // namespace Orvane
