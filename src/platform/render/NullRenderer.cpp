/*
 * Stands in for a real renderer by counting frames and reporting statistics without touching any
 * pixels. Requests for pixels fail, while text measuring is passed on to a font set.
 */
#include "platform/render/NullRenderer.h"

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"

namespace Engine::Render {

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {}
// Defined here because unique_ptr needs the complete FontSet to delete it.
NullRenderer::~NullRenderer() = default;

void NullRenderer::Render(const DrawList& frame) {
    ++frames_;
    stats_.drawCalls = 0;
    stats_.spritesDrawn = 0;
    stats_.spritesCulled = static_cast<int>(frame.Sprites().size());
}

bool NullRenderer::ReadPixels(PixelBuffer&) {
    return false;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Write("Renderer: no picture to save as " + path +
               " (nothing is drawn without a window or offscreen target)");
    return false;
}

Vector2 NullRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    // Created on first use, so a run that measures no text loads no fonts.
    if (!fonts_) fonts_ = std::make_unique<FontSet>();
    return fonts_->Measure(text, pixelSize, bold);
}

} // namespace Engine::Render
