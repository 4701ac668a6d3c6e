/*
 * Both loaders follow one path: Resolve turns the name into a file under the content root,
 * ReadText fetches it, and the result goes to the caller by value. Nothing is cached here, so each
 * call reads the file again. The caller gets nothing for a rejected, missing or unreadable
 * resource alike; only the log tells them apart, and a missing file leaves no line there.
 */
#include "platform/io/Resources.h"

#include "platform/content/Assets.h"

#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
// The engine has one content root; resources are read from under it like every other content file.
std::filesystem::path contentRoot() {
    return Content::Root();
}

void logRejection(std::string_view resourcePath) {
    Log::Write("Resources: rejected the resource path \"" + std::string(resourcePath) +
               "\"; it must be relative and stay inside the resources folder.");
}
} // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    Content::SetRoot(root.string());
}

std::filesystem::path Resources::ContentRoot() {
    return contentRoot();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::string_view extension) {
    std::filesystem::path relative(resourcePath);
    // Joining with / discards the left side when the right side is absolute or names another
    // drive. On Windows "C:x" is not absolute yet has a root name, so it needs its own test.
    if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name()) {
        logRejection(resourcePath);
        return std::nullopt;
    }
    // Whole path parts are compared, so "a..b" passes, while "a/../b" is rejected even though it
    // would end up inside the folder.
    for (const auto& part : relative)
        if (part == "..") {
            logRejection(resourcePath);
            return std::nullopt;
        }
    std::filesystem::path file = contentRoot() / FolderName / relative;
    // Appended, not swapped in as replace_extension would do: "Levels/v1.2" becomes
    // "Levels/v1.2.json", not "Levels/v1.json".
    file += std::string(extension);
    return file;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    std::optional<std::filesystem::path> file = Resolve(resourcePath, ".json");
    if (!file) return std::nullopt;
    FileSystem::ReadResult read = FileSystem::ReadText(*file);
    if (read.status == FileSystem::ReadStatus::Missing) return std::nullopt;
    if (!read.Ok()) {
        Log::Write("Resources: " + file->string() + ": " + read.error);
        return std::nullopt;
    }
    // parse_error derives from exception, so its handler has to come first for the byte position
    // to reach the log.
    try {
        return nlohmann::json::parse(read.text);
    } catch (const nlohmann::json::parse_error& failure) {
        Log::Write("Resources: " + file->string() + ": not valid JSON (at byte " +
                   std::to_string(failure.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        Log::Write("Resources: " + file->string() + ": not valid JSON");
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    std::optional<std::filesystem::path> file = Resolve(resourcePath, ".txt");
    if (!file) return std::nullopt;
    FileSystem::ReadResult read = FileSystem::ReadText(*file);
    if (read.status == FileSystem::ReadStatus::Missing) return std::nullopt;
    if (!read.Ok()) {
        Log::Write("Resources: " + file->string() + ": " + read.error);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole text
    // would be copied.
    return std::move(read.text);
}

} // namespace Engine
