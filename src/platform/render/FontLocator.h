// Finds font files on the machine by name, searching the usual font folders recursively, so the game needs no
// single hard-coded path and works wherever the system's font package put its files.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

class FontLocator {
public:
    // The user's folders first ($XDG_DATA_HOME/fonts, ~/.local/share/fonts, ~/.fonts), then
    // /usr/local/share/fonts, /usr/share/fonts and each $XDG_DATA_DIRS entry's fonts folder; duplicates
    // removed.
    static std::vector<std::filesystem::path> SearchFolders();

    // The first file called `fileName` under the folders, in folder order; empty when there is none.
    static std::string Find(std::string_view fileName, const std::vector<std::filesystem::path>& folders);
    static std::string Find(std::string_view fileName) { return Find(fileName, SearchFolders()); }
};

} // namespace Engine::Render
