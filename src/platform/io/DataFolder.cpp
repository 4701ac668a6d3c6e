/*
 * Works out the data and cache folders afresh on each call, trying sources in a fixed order and
 * taking the first that yields a path. An override held for the whole process comes first in both.
 * It must therefore be set before anyone asks for a path and keeps it.
 */
#include "platform/io/DataFolder.h"

#include "platform/io/WebStorage.h"

#include <cstdlib>
#include <string>

namespace Engine {
namespace {
std::filesystem::path& overridePath() {
    static std::filesystem::path path;
    return path;
}

// XDG says a relative value is invalid and must be ignored.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and set-but-empty are treated alike; an empty result sends the caller on to its next
    // source.
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}
} // namespace

std::filesystem::path DataFolder::Path() {
    if (!overridePath().empty()) return overridePath();
    if (const char* web = WebStorage::DataFolder(); *web != '\0') return web;
    std::filesystem::path xdg = absoluteFromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg / FolderName;
    std::filesystem::path home = absoluteFromEnvironment("HOME");
    if (!home.empty()) return home / ".local" / "share" / FolderName;
    // No usable home: keep the data next to where the game was started rather than nowhere.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return (error ? std::filesystem::path(".") : here) / FolderName;
}

std::filesystem::path DataFolder::CachePath() {
    if (!overridePath().empty()) return overridePath() / "Cache";
    std::filesystem::path xdg = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (!xdg.empty()) return xdg / FolderName;
    std::filesystem::path home = absoluteFromEnvironment("HOME");
    if (!home.empty()) return home / ".cache" / FolderName;
    // Without a usable home, the cache goes beneath whatever folder Path settles on.
    return Path() / "Cache";
}

void DataFolder::SetOverride(const std::filesystem::path& path) {
    std::error_code error;
    // Made absolute now, so a later change of working directory cannot move it. If that fails, the
    // path is kept as given.
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, error);
    overridePath() = error ? path : absolute;
}

void DataFolder::ClearOverride() {
    overridePath().clear();
}

bool DataFolder::HasOverride() {
    return !overridePath().empty();
}

} // namespace Engine
