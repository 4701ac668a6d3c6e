// The SDL backend of Renderer: a desktop window or an offscreen surface, drawn with the same code.
// World sprites are sorted once per frame and sent as textured quads through SDL_RenderGeometry, one call
// per run of sprites sharing a texture, so thousands of bullets of one kind cost a single call. Sprite
// textures are made from each sprite's pixels on first use and kept for the renderer's life.
// Offscreen targets always use SDL's software renderer, so headless pictures match on every machine; there
// the world is drawn straight into the target's pixels with the same arithmetic (SoftwareRaster.h). A
// window without a graphics card is drawn the same way into a surface of its size, then shown.
#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

union SDL_Event;
struct SDL_Window;

namespace Engine::Render {

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool accelerated = true; // false forces the software renderer
    std::string fontPath;    // empty: find the system's fonts
    // Where SdlRenderer::BeginOpenWindow makes the window and its renderer. Auto: on a thread of its own
    // where that is known to be sound (a windowed, accelerated X11 window: the GL driver takes tens of
    // milliseconds to load), else on the caller's. Always: on a thread of its own with any video driver
    // (tests use it with the dummy one). Never: on the caller's.
    enum class Background { Auto, Always, Never } background = Background::Auto;
};

class SdlRenderer;

// A window being opened while the caller goes on (loading the first scene). Between BeginOpenWindow and
// Finish the caller uses no other SDL video function: the window, its GL context and SDL's window list
// belong to the opening thread until Finish has waited for it.
class WindowOpening {
public:
    ~WindowOpening(); // waits for the opening thread
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;

    // Whether the window is made on a thread of its own.
    bool InBackground() const;
    // Waits for the window; its renderer, or nullptr (with a log line) when it could not be made.
    std::unique_ptr<SdlRenderer> Finish();

    struct Work;

private:
    friend class SdlRenderer;
    explicit WindowOpening(std::unique_ptr<Work> work);
    std::unique_ptr<Work> work_;
};

class SdlRenderer final : public Renderer {
public:
    // A resizable, high-density aware window titled "Orvane"; nullptr (with a log line) if none can be made.
    static std::unique_ptr<SdlRenderer> OpenWindow(const WindowSettings& settings = {});
    // The same in two halves: starts video on this thread and the window as settings.background says;
    // nullptr (with a log line) when video cannot start.
    static std::unique_ptr<WindowOpening> BeginOpenWindow(const WindowSettings& settings = {});
    // A software-rendered surface of this many pixels; works with no display (SDL_VIDEODRIVER=dummy).
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height,
                                                        const std::string& fontPath = "");
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    void Render(const DrawList& frame) override;
    void Present() override;
    bool ReadPixels(PixelBuffer& out) override;
    bool SaveScreenshot(const std::string& path) override;
    void KeepLastFrame(bool keep) override;
    Vector2 MeasureText(std::string_view text, float pixelSize, bool bold = false) override;
    void ToggleFullscreen() override;
    bool IsFullscreen() const override;
    const RenderStats& Stats() const override;

    // Window events the renderer owns: F11 and Alt+Enter toggle fullscreen. True when the event was used.
    bool HandleEvent(const SDL_Event& event);
    // Target pixels per window point (2 on a typical high-density laptop screen, 1 offscreen).
    float PixelDensity() const;
    bool IsOffscreen() const;
    bool IsSoftware() const;
    // A window with no graphics card (or asked for the software renderer) is drawn like an offscreen
    // target, straight into a surface of its size, and the picture copied into the window at Present.
    bool DrawsThroughSurface() const;
    SDL_Window* NativeWindow() const; // nullptr offscreen
    // An offscreen target draws world sprites straight into its pixels (SoftwareRaster.h), the same pixels
    // SDL's geometry path makes, in a fraction of the time; false sends them through SDL as a window does.
    void SetDirectDrawing(bool direct);
    bool DirectDrawing() const;
    // Threads that share direct drawing by bands of rows (1: the calling thread alone). The picture is the
    // same for any number.
    void SetDrawThreads(int threads);
    int DrawThreads() const;
    // Memory held by the stamps of rotated sprites (SoftwareRaster.h) kept for crowded frames.
    std::size_t StampBytes() const;
    // Strings currently kept as textures, and how many were rasterised in all.
    std::size_t CachedTextCount() const;
    std::size_t RenderedTextCount() const;

    struct State;

private:
    friend class WindowOpening;
    explicit SdlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

} // namespace Engine::Render
