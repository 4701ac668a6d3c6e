/*
 * Load fills a map from the file when the store is constructed, the getters and setters touch only
 * that map, and Save writes the whole map back. Loading is all or nothing: one unusable value
 * empties the map and sends the file aside.
 */
#include "platform/io/KeyValueStore.h"

#include "platform/base/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/FileSystem.h"
#include "platform/io/JsonRecord.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {
constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;
}

KeyValueStore::KeyValueStore(std::filesystem::path file_) : file(std::move(file_)) {
    Load();
}

KeyValueStore& KeyValueStore::Preferences() {
    static std::unique_ptr<KeyValueStore> store;
    std::filesystem::path wanted = DataFolder::Path() / PreferencesFileName;
    // Replacing the store destroys the previous one, along with changes not yet saved and
    // references handed out earlier. Callers should ask for it afresh rather than keep the
    // reference.
    if (!store || store->file != wanted) store = std::make_unique<KeyValueStore>(wanted);
    return *store;
}

void KeyValueStore::Load() {
    values.clear();
    FileSystem::ReadResult read = FileSystem::ReadText(file, MaxFileBytes);
    if (read.status == FileSystem::ReadStatus::Missing) return;

    // Parsing and field reading write to this same string, so the log line below carries the
    // reason from whichever stage failed.
    std::string error = read.error;
    if (read.Ok()) {
        std::optional<nlohmann::ordered_json> parsed = JsonRecord::Parse(read.text, error);
        if (parsed && !parsed->is_object()) error = "/: expected an object";
        if (parsed && parsed->is_object()) {
            JsonRecord::Reader reader(*parsed, error);
            for (const auto& [key, unused] : parsed->items()) {
                std::int32_t value = 0;
                reader.Int(key.c_str(), value);
                // Entries before the bad one are already in the map: {"a":1,"b":"x"} stores a,
                // then fails at /b. The clear after this block drops a again.
                if (!reader.Ok()) break;
                values[key] = value;
            }
            if (error.empty()) return;
        }
    }
    values.clear();
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(file, "broken");
    if (aside)
        Log::Write("KeyValueStore: could not read " + file.string() + " (" + error + "); moved it to " +
                   aside->string() + " and started empty.");
    else
        Log::Write("KeyValueStore: could not read " + file.string() + " (" + error +
                   ") nor move it aside; started empty.");
}

// The default stands in only for an absent key; a stored 0 comes back as 0, and HasKey tells the
// two apart.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    auto found = values.find(key);
    if (found == values.end())
        values.emplace(std::string(key), value);
    else
        found->second = value;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

void KeyValueStore::DeleteAll() {
    values.clear();
}

bool KeyValueStore::Save() {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The map iterates in key order and ordered_json keeps insertion order, so equal contents give
    // equal text.
    for (const auto& [key, value] : values)
        object[key] = value;
    std::string error;
    // A bare file name has no parent, hence no folder to create. The outcome of the write alone
    // decides what Save returns.
    if (file.has_parent_path()) FileSystem::CreateFolders(file.parent_path());
    if (FileSystem::WriteAtomic(file, JsonRecord::Dump(object), &error)) return true;
    Log::Write("KeyValueStore: could not write " + file.string() + ": " + error);
    return false;
}

} // namespace Engine
