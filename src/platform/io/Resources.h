// Read-only game resources addressed by a path such as "Multiplier/DefaultMultiplierData", which names
// <content root>/resources/Multiplier/DefaultMultiplierData.json (or .txt for text). A resource path is
// relative and cannot climb out of the resources folder. Missing resources are reported by returning
// nothing, without a log line, so that each caller can say what it was looking for.
#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // Set once at start-up (the command line's --content).
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    // The file a resource path names with the given extension (".json"), or nothing for a path that is
    // empty, absolute or climbs out with ".." (logged). Says nothing about whether the file exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                        std::string_view extension);

    // The parsed JSON of "<path>.json"; nothing when missing. A broken file is logged with its path.
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
    // The whole text of "<path>.txt"; nothing when missing.
    static std::optional<std::string> LoadText(std::string_view resourcePath);

    static constexpr const char* FolderName = "resources";
};

} // namespace Engine
