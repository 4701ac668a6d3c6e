/*
 * Opens a window or offscreen target and runs its frames. A desktop open starts a WindowOpening
 * and either finishes it at once or, when the window is made in the background, leaves that to the
 * first Draw; until then `renderer` is null, which makes PumpEvents return early. Once there is a
 * renderer, its size is copied to Graphics and Input after events and before drawing, so both lay
 * out against the same pixels. Close undoes any of these states and runs first in each open, so a
 * Window can be opened again.
 */
#include "platform/app/Window.h"

#include "platform/app/Screen.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/input/SdlEvents.h"
#include "platform/io/DataFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace Engine {

Window::~Window() {
    Close();
}

namespace {
std::string padMappingsFile;

// The first database that exists is the one read; the lists are not merged. A file set by
// SetPadMappingsFile replaces the search, even when it turns out to be unreadable.
void LoadPadMappings() {
    if (!padMappingsFile.empty()) {
        Window::AddPadMappings(padMappingsFile);
        return;
    }
    const std::filesystem::path candidates[] = {
        DataFolder::Path() / "gamecontrollerdb.txt",
        "/usr/local/share/gamecontrollerdb/gamecontrollerdb.txt",
        "/usr/share/gamecontrollerdb/gamecontrollerdb.txt",
        "/usr/local/share/sdl2/gamecontrollerdb.txt",
        "/usr/share/sdl2/gamecontrollerdb.txt",
    };
    // With an error code, a folder that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) {
            Window::AddPadMappings(path.string());
            return;
        }
}
} // namespace

void Window::SetPadMappingsFile(std::string path) {
    padMappingsFile = std::move(path);
}

int Window::AddPadMappings(const std::string& path) {
    // SDL returns the number added, so 0 is a success and only a negative value is an error.
    int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0)
        Log::Write("Window: could not read the pad mappings " + path + ": " + SDL_GetError());
    else
        Log::Write("Window: " + std::to_string(added) + " pad mappings from " + path);
    return added;
}

bool Window::OpenDesktop(const Render::WindowSettings& settings) {
    Render::WindowSettings here = settings;
    // Without a background thread BeginOpenDesktop finishes the window before returning, so its
    // result also covers a window that could not be made.
    here.background = Render::WindowSettings::Background::Never;
    return BeginOpenDesktop(here);
}

bool Window::BeginOpenDesktop(const Render::WindowSettings& settings) {
    Close();
    opening = Render::SdlRenderer::BeginOpenWindow(settings);
    if (!opening) return false;
    desktop = true;
    if (!opening->InBackground()) return FinishOpening();
    // EndOpening lifts this hold, whether the opening is finished or dropped.
    Screen::HoldPlatformHints(true);
    // What the window will measure: layout and input follow it until it is made (and then its real size).
    const int w = std::max(1, settings.width), h = std::max(1, settings.height);
    // A zero or negative size is raised to 1, so layout made before the window exists has no empty
    // screen to divide by.
    Graphics::SetScreenSize(w, h);
    Input::Instance().SetScreenSize(w, h);
    return true;
}

bool Window::EndOpening(bool finish) {
    const bool background = opening->InBackground(); // (read first: finishing joins the thread)
    if (finish) renderer = opening->Finish();
    opening.reset(); // a window still being made is waited for, then closed
    if (background) Screen::HoldPlatformHints(false);
    return background;
}

bool Window::FinishOpening() {
    const bool background = EndOpening(true);
    if (!renderer) {
        // Stays set until the next Close or open. With `opening` and `renderer` both null,
        // IsOpen() is false from here on.
        openingFailed = true;
        desktop = false;
        return false;
    }
    // KeepLastFrame may have been called while there was no renderer to pass it to, so the stored
    // choice is applied now.
    renderer->KeepLastFrame(keepLastFrame);
    // A window made in the background is finished by the first frame's drawing; its pads start with the
    // next frame's events, which is also when a pad plugged in shows up.
    if (background)
        padsPending = true;
    else
        StartPads();
    FollowTargetSize();
    return true;
}

void Window::StartPads() {
    // Cleared before the attempt, so a failed start is logged once and not tried again every
    // frame.
    padsPending = false;
    // Pads are a nicety: a failure here leaves the keyboard, mouse and touch working.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        gamepadsStarted = true;
        // Comes after the subsystem has started, as AddPadMappings needs.
        LoadPadMappings();
    } else
        Log::Write(std::string("Window: no game controllers: ") + SDL_GetError());
}

bool Window::OpenOffscreen(int width, int height, const std::string& fontPath) {
    Close();
    renderer = Render::SdlRenderer::CreateOffscreen(width, height, fontPath);
    if (!renderer) return false;
    desktop = false;
    FollowTargetSize();
    return true;
}

void Window::Close() {
    // An unfinished opening goes first: it may still have a thread at work and hold the platform
    // hints.
    if (opening) EndOpening(false);
    if (gamepadsStarted) {
        // The open pads are closed while their subsystem still runs. `keepLastFrame` is not reset
        // below, so the choice carries over to the next window.
        CloseSdlGamepads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        gamepadsStarted = false;
    }
    ForgetSdlFingers();
    renderer.reset();
    desktop = false;
    closeRequested = false;
    openingFailed = false;
    padsPending = false;
}

void Window::FollowTargetSize() {
    if (!renderer) return;
    int w = renderer->Width(), h = renderer->Height();
    if (w <= 0 || h <= 0) return; // minimised: keep the last size rather than lay out into nothing
    // Each side is compared on its own and set only on a change, so an unchanged size costs
    // nothing and one that differs is corrected alone.
    if (w != Graphics::ScreenWidth() || h != Graphics::ScreenHeight()) Graphics::SetScreenSize(w, h);
    Input& input = Input::Instance();
    if (w != input.ScreenWidth() || h != input.ScreenHeight()) input.SetScreenSize(w, h);
}

void Window::PumpEvents(Input& input) {
    if (!renderer || !desktop) return; // also while the window is being made
    if (padsPending) StartPads();
    WindowRequests requests = PumpSdlEvents(input);
    if (requests.quit) closeRequested = true;
    // The toggle comes before FollowTargetSize, so a size it changes at once is seen in this same
    // call.
    if (requests.toggleFullscreen) renderer->ToggleFullscreen();
    FollowTargetSize();
}

void Window::Draw() {
    // The first Draw after a background open waits here for the window. If it could not be made,
    // this frame is skipped and later calls stop at the renderer check.
    if (opening && !FinishOpening()) return;
    if (!renderer) return;
    FollowTargetSize();
    list.Clear();
    list.SetBarColor(Color::Black());
    if (const Camera* camera = Camera::Main()) {
        list.SetCamera(camera->Geometry());
        list.SetBackground(camera->backgroundColor);
    } else {
        // With no main camera the frame is still cleared to black and shown, so canvases such as a
        // loading screen appear.
        list.SetCamera(Render::CameraGeometry(5, {0, 0}, renderer->Width(), renderer->Height()));
        list.SetBackground(Color::Black());
    }
    SpriteRenderer::DrawAll(list);
    TrailRenderer::DrawAll(list);
    ParticleSystem::DrawAll(list);
    Canvas::DrawAll(list);
    renderer->Render(list);
    renderer->Present();
}

void Window::KeepLastFrame(bool keep) {
    keepLastFrame = keep;
    if (renderer) renderer->KeepLastFrame(keep);
}

bool Window::SaveScreenshot(const std::string& path) {
    return renderer && renderer->SaveScreenshot(path);
}

} // namespace Engine
