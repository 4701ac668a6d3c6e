// The drawing service the game talks to. A frame is one DrawList: Render() draws it into the target
// (the world through the list's camera, then the interface), Present() shows it. What was drawn can be
// read back and saved as a PNG until the next Render(). A window's picture is gone once shown, so it is
// read before Present(), or kept at each Present() after KeepLastFrame(true) (for a screenshot at exit).
// Backends: SdlRenderer (a window, or an offscreen software surface for headless runs) and NullRenderer.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/DrawList.h"
#include "platform/render/PixelBuffer.h"

namespace Engine::Render {

struct RenderStats {
    int drawCalls = 0;       // geometry submissions in the last frame
    int spritesDrawn = 0;    // world sprites that reached the target
    int spritesCulled = 0;   // world sprites outside the viewport
    int texturesCreated = 0; // since the renderer was created
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the target in pixels (on a high-density display, more than the window's size in points).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void Render(const DrawList& frame) = 0;
    virtual void Present() = 0;

    // The last rendered frame; false when there is none to read.
    virtual bool ReadPixels(PixelBuffer& out) = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Copies every frame aside as it is shown, so it can still be read after Present(). Costs a read-back
    // per frame: turn it on only when a screenshot is wanted.
    virtual void KeepLastFrame(bool keep) { (void)keep; }

    // Width and line height of a string in pixels, as Text() would draw it.
    virtual Vector2 MeasureText(std::string_view text, float pixelSize, bool bold = false) = 0;

    virtual void ToggleFullscreen() {}
    virtual bool IsFullscreen() const { return false; }

    virtual const RenderStats& Stats() const = 0;
};

} // namespace Engine::Render
