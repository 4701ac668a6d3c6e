// The per-user folder where the game keeps what must survive between runs (records, preferences).
// It follows the XDG base-directory rules on Linux; `--data-dir` replaces it for one run, which is also how
// tests point the game at a temporary folder. The folder itself is not created here: whoever writes into it
// creates what it needs.
#pragma once
#include <filesystem>

namespace Engine {

class DataFolder {
public:
    // The override when one is set, else $XDG_DATA_HOME/orvane, else $HOME/.local/share/orvane.
    static std::filesystem::path Path();

    // Set once at start-up from the command line; an empty path clears it.
    static void SetOverride(const std::filesystem::path& path);
    static void ClearOverride();
    static bool HasOverride();

    static constexpr const char* FolderName = "orvane";

    // Where assets built from recipes are kept between runs: "Cache" in the data folder when it was
    // overridden (a test or scripted run keeps everything in its own folder), else $XDG_CACHE_HOME/orvane,
    // else $HOME/.cache/orvane.
    static std::filesystem::path CachePath();
};

} // namespace Engine
