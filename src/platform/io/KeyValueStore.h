// A small store of integers under text keys, kept as one JSON object in a file.
// Changes live in memory until Save(), which replaces the file atomically. A file that cannot be read as
// such an object is moved aside (never overwritten) and the store starts empty, as for a missing file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class KeyValueStore {
public:
    // Reads the file now; a missing file is an empty store.
    explicit KeyValueStore(std::filesystem::path file);

    // The game's preferences, "Preferences.json" in the data folder. Reopened when the data folder changes
    // (a test's temporary folder, or the command line's --data-dir set after a first use).
    static KeyValueStore& Preferences();
    static constexpr const char* PreferencesFileName = "Preferences.json";

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store (creating the folder if needed); false, with a log line, when it could not.
    bool Save();

    const std::filesystem::path& File() const { return file; }

private:
    void Load();

    std::filesystem::path file;
    std::map<std::string, std::int32_t, std::less<>> values;
};

} // namespace Engine
