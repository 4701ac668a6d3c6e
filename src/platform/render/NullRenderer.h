// A renderer that draws nothing: for runs and tests that need the game's drawing calls to be valid but no
// pixels. It still measures text with the real fonts, so layouts come out the same as with a window.
#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace Engine::Render {

class FontSet;

class NullRenderer final : public Renderer {
public:
    NullRenderer(int width = 720, int height = 1280);
    ~NullRenderer() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Render(const DrawList& frame) override;
    void Present() override {}
    bool ReadPixels(PixelBuffer& out) override;
    bool SaveScreenshot(const std::string& path) override;
    Vector2 MeasureText(std::string_view text, float pixelSize, bool bold = false) override;
    const RenderStats& Stats() const override { return stats_; }

    std::size_t FramesRendered() const { return frames_; }

private:
    int width_, height_;
    std::size_t frames_ = 0;
    RenderStats stats_;
    std::unique_ptr<FontSet> fonts_;
};

} // namespace Engine::Render
