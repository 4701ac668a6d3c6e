/*
 * Builds an ordered list of font folders from the environment and fixed paths, then searches them
 * for a file name. Folder order is priority, because the search stops at the first match.
 * Filesystem queries report through error codes, so a missing or unreadable folder is passed over.
 */
#include "platform/render/FontLocator.h"

#include <algorithm>
#include <cstdlib>

namespace Engine::Render {
namespace fs = std::filesystem;

std::vector<fs::path> FontLocator::SearchFolders() {
    std::vector<fs::path> folders;
    auto add = [&](const fs::path& p) {
        // Keeps the first occurrence, so a repeated folder holds its earlier, higher place.
        if (!p.empty() && std::find(folders.begin(), folders.end(), p) == folders.end()) folders.push_back(p);
    };
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) add(fs::path(dataHome) / "fonts");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        add(fs::path(home) / ".local/share/fonts");
        add(fs::path(home) / ".fonts");
    }
    add("/usr/local/share/fonts");
    add("/usr/share/fonts");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // For "/a::/b" the pieces are "/a", an empty one that is skipped, and "/b"; start then passes
    // the end and stops the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (end > start) add(fs::path(dirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    return folders;
}

std::string FontLocator::Find(std::string_view fileName, const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        fs::path direct = folder / fileName;
        if (fs::is_regular_file(direct, ec)) return direct.string();
        auto options =
            fs::directory_options::skip_permission_denied | fs::directory_options::follow_directory_symlink;
        for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Entries directly in the folder have depth 0. The limit also ends walks through
            // symlinks that loop back to a parent.
            if (it.depth() > 8) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return {};
}

} // namespace Engine::Render
