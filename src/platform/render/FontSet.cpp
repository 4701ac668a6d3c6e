/*
 * Settles on a regular and a bold font path at construction, loads both files into memory, and
 * then hands out SDL_ttf fonts cached by size and weight. Measuring goes through the same cache as
 * drawing, so both see the same font for a given rounded size. The loaded bytes stay in use by the
 * open fonts, which makes the order of closing and freeing matter.
 */
#include "platform/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/FontLocator.h"

namespace Engine::Render {
namespace fs = std::filesystem;

FontSet::FontSet(std::string fontPath) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Write(std::string("FontSet: cannot start the font library: ") + TTF_GetError());
    std::error_code ec;
    std::vector<fs::path> folders = FontLocator::SearchFolders();
    if (!fontPath.empty()) {
        if (fs::is_regular_file(fontPath, ec)) {
            regularPath_ = fontPath;
            fs::path beside = fs::path(fontPath).parent_path() / BoldFile;
            // A bold file is looked for beside the given one only when that file bears the
            // standard regular name. A path such as fonts/Other.ttf serves both weights, with bold
            // synthesised, so two unrelated typefaces are not mixed.
            if (fs::path(fontPath).filename() != RegularFile || !fs::is_regular_file(beside, ec)) {
                boldPath_ = fontPath;
                synthesiseBold_ = true;
            } else {
                boldPath_ = beside.string();
            }
            ReadFiles();
            return;
        }
        if (fs::is_directory(fontPath, ec)) {
            // Find goes through the folders in order, so the front place lets this folder win over
            // the system's.
            folders.insert(folders.begin(), fs::path(fontPath));
        } else {
            Log::Write("FontSet: the font path " + fontPath +
                       " is neither a file nor a folder; using the system's");
        }
    }
    regularPath_ = FontLocator::Find(RegularFile, folders);
    boldPath_ = FontLocator::Find(BoldFile, folders);
    if (regularPath_.empty()) {
        Log::Write("FontSet: cannot find " + std::string(RegularFile) +
                   " in the font folders; install fonts-dejavu-core or set a font path");
        return;
    }
    if (boldPath_.empty()) {
        boldPath_ = regularPath_;
        synthesiseBold_ = true;
    }
    ReadFiles();
}

void FontSet::ReadFiles() {
    // Far larger than any typeface; a file that cannot be read whole is opened by its path instead.
    constexpr std::uintmax_t Limit = 64u << 20;
    FileSystem::ReadResult regular = FileSystem::ReadText(regularPath_, Limit);
    if (regular.Ok()) regularData_ = std::move(regular.text);
    if (boldPath_ == regularPath_) return;
    FileSystem::ReadResult bold = FileSystem::ReadText(boldPath_, Limit);
    if (bold.Ok()) boldData_ = std::move(bold.text);
}

FontSet::~FontSet() {
    // Runs before the members are destroyed, so the bytes the fonts read from still exist. Entries
    // may be null, and fonts must be closed before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

int FontSet::PixelSizeOf(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), MinPixelSize, MaxPixelSize);
}

_TTF_Font* FontSet::Font(int pixelSize, bool bold) {
    if (!ttfReady_ || !Available()) return nullptr;
    int size = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Size and weight share one integer: size 16 gives 32 for regular and 33 for bold.
    int key = size * 2 + (bold ? 1 : 0);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // At 72 dots per inch a point is a pixel, so the size asked for is the em height in pixels.
    const std::string& data = bold && boldPath_ != regularPath_ ? boldData_ : regularData_;
    // SDL reads straight from this buffer without copying it, so the strings must not change while
    // a font is open. The 1 passed to TTF_OpenFontRW makes the font close the source itself.
    SDL_RWops* source =
        data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size)
                            : TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
    if (!font && !reportedOpenFailure_) {
        reportedOpenFailure_ = true;
        Log::Write("FontSet: cannot open " + (bold ? boldPath_ : regularPath_) + ": " + TTF_GetError());
    }
    if (font && bold && synthesiseBold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failed open is stored as null too, so the same size is not tried again on later calls.
    fonts_.emplace(key, font);
    return font;
}

Vector2 FontSet::Measure(std::string_view text, float pixelSize, bool bold) {
    TTF_Font* font = Font(PixelSizeOf(pixelSize), bold);
    if (!font) return {};
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) {
        // SDL_ttf needs a terminated string, which a view does not promise. Empty text skips this
        // and keeps width 0 with the line height.
        scratch_.assign(text);
        if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace Engine::Render
