// The SDL event pump: drains SDL's queue into an Input and hands the window's requests to the app.
// Keyboard, mouse, fingers and game controllers (opened on hot plug, closed on removal) feed the Input;
// quit, resize and fullscreen toggles (F11, Alt+Enter) come back as flags, because the window belongs to
// the app. Mouse events SDL makes up from fingers are dropped: fingers arrive as touches already.
// Gamepads need SDL_INIT_GAMECONTROLLER. Without SDL's event subsystem (headless runs) the pump does
// nothing and the input stays idle, so only a script can drive it.
#pragma once
#include "platform/input/Input.h"

namespace Engine {

struct WindowRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool resized = false;
    int width = 0, height = 0; // the window's new size in window coordinates, when resized
};

// Call between Input::BeginFeed() and Input::EndFeed().
WindowRequests PumpSdlEvents(Input& input);
WindowRequests PumpSdlEvents(); // into Input::Instance()

// Closes the game controllers the pump opened (before SDL_Quit).
void CloseSdlGamepads();

// Forgets the fingers the pump saw go down and not up, so the next finger is 0 again (a window closed
// with fingers on it, a fresh start).
void ForgetSdlFingers();

} // namespace Engine
