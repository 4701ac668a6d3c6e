// The game's display: an SDL window (or an offscreen software target for headless pictures) and the
// per-frame glue around it. Each frame it pumps the window's events into the input service, follows
// resizes and fullscreen toggles, keeps the screen size that layout and cameras read in step with the
// target's pixels, and draws: the world through the main camera, then every canvas, then presents.
// It does not pace frames: the caller hands Application::RunFrame the real frame length, and the loop
// turns that into fixed physics steps, so a 144 Hz display plays like a 60 Hz one.
#pragma once
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"

#include <memory>
#include <string>

namespace Engine {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A desktop window; false (with a log line) when none can be opened.
    bool OpenDesktop(const Render::WindowSettings& settings = {});
    // The same for a caller with work to do before its first frame (loading a scene): where the window can
    // be made on a thread of its own (WindowSettings::background), this returns once video has started and
    // the first Draw waits for the window; events are not pumped until then. Meanwhile the screen size is
    // the one asked for. False (with a log line) when video cannot start; a window that cannot be made
    // after that leaves OpeningFailed() true (with a log line) at that Draw.
    bool BeginOpenDesktop(const Render::WindowSettings& settings = {});
    bool OpeningFailed() const { return openingFailed; }
    // An offscreen target drawn by the software renderer, the same on every machine.
    bool OpenOffscreen(int width, int height, const std::string& fontPath = "");
    bool IsOpen() const { return renderer != nullptr || opening != nullptr; }
    bool IsDesktop() const { return desktop; }
    void Close();

    // Between Input::BeginFeed() and Input::EndFeed(): feeds the window's events into `input`.
    void PumpEvents(Input& input);
    // A game-controller database (SDL's gamecontrollerdb.txt format) to read when pads start; empty looks for
    // an installed one (the data folder, then the usual system places).
    static void SetPadMappingsFile(std::string path);
    // Reads the mappings into SDL; the number added, or -1 with a log line. Call after pads started.
    static int AddPadMappings(const std::string& path);

    // The user closed the window.
    bool CloseRequested() const { return closeRequested; }

    // Draws the current scene and shows it.
    void Draw();
    // Keeps each shown frame readable, for a screenshot after the last one.
    void KeepLastFrame(bool keep);
    bool SaveScreenshot(const std::string& path);

    Render::Renderer* GetRenderer() const { return renderer.get(); }
    const Render::DrawList& LastDrawList() const { return list; }

private:
    void FollowTargetSize();
    // Takes the window an opening made; false when it could not be made.
    bool FinishOpening();
    // Ends the opening under way, finishing it into the renderer or (closing) dropping it, and lets the
    // platform hints through again; true when the window was being made on a thread of its own.
    bool EndOpening(bool finish);
    void StartPads();

    std::unique_ptr<Render::WindowOpening> opening;
    std::unique_ptr<Render::SdlRenderer> renderer;
    Render::DrawList list;
    bool desktop = false;
    bool gamepadsStarted = false;
    bool closeRequested = false;
    bool keepLastFrame = false;
    bool openingFailed = false;
    bool padsPending = false;
};

} // namespace Engine
