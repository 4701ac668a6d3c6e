// The game's two typefaces (regular and bold), opened per pixel size on demand and measured without a
// renderer. The files are found by FontLocator unless a font path is given: a file is used for regular text
// (bold is looked for beside it, else the same file is emboldened), a folder is searched before the system's.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Math.h"

struct _TTF_Font;

namespace Engine::Render {

class FontSet {
public:
    static constexpr std::string_view RegularFile = "DejaVuSans.ttf";
    static constexpr std::string_view BoldFile = "DejaVuSans-Bold.ttf";
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 512;

    explicit FontSet(std::string fontPath = "");
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Available() const { return !regularPath_.empty(); }
    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }

    // The font at a pixel size (clamped to MinPixelSize..MaxPixelSize); nullptr when no font could be opened.
    _TTF_Font* Font(int pixelSize, bool bold);
    static int PixelSizeOf(float pixelSize);

    // Width of the text and the height of one line, in pixels; zero when there is no font.
    Vector2 Measure(std::string_view text, float pixelSize, bool bold);

private:
    void ReadFiles();
    std::string regularPath_, boldPath_;
    bool synthesiseBold_ = false;
    bool ttfReady_ = false;
    bool reportedOpenFailure_ = false;
    // The font files, read once: each size is opened from memory instead of reading the file again.
    std::string regularData_, boldData_;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::string scratch_;
};

} // namespace Engine::Render
