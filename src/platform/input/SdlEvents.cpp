/*
 * Polls SDL until its queue is empty and turns the events it knows into calls on an Input or flags
 * for the caller. Translate handles one event at a time, with helpers that scale positions, map
 * buttons and normalise axes. Two process-wide tables carry state from one pump to the next: the
 * open controllers, and the fingers now down, whose slot index is the id the Input sees. Neither
 * has a lock, so pumping and clean-up belong on one thread.
 */
#include "platform/input/SdlEvents.h"

#include "platform/base/Log.h"

#include <SDL.h>

#include <array>
#include <string>

namespace Engine {

// Translate casts SDL's button and axis numbers straight to the engine enums: SDL's 21 buttons
// take 0 to 20 and LeftTrigger starts at 21. The asserts compare counts only, so a reordered enum
// would still build.
static_assert(SDL_CONTROLLER_BUTTON_MAX == static_cast<int>(GamepadButton::LeftTrigger));
static_assert(SDL_CONTROLLER_AXIS_MAX == GamepadAxisCount);

namespace {

// SDL devices are process-wide, so the handles the pump opened are too.
struct OpenGamepad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
};
std::array<OpenGamepad, Input::MaxGamepads> openGamepads;

// SDL finger ids are large and per touch device; the game sees small ids, lowest free first.
struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    bool used = false;
};
std::array<Finger, Input::MaxTouches> fingers;

// Matches device and finger together, because two touch devices may use the same finger id. The
// result indexes fingers, or is -1 for a finger that has no slot.
int FindFinger(SDL_TouchID touch, SDL_FingerID finger) {
    for (int i = 0; i < Input::MaxTouches; ++i)
        if (fingers[i].used && fingers[i].touch == touch && fingers[i].finger == finger) return i;
    return -1;
}

// How window coordinates map to the screen pixels the Input reports.
struct ScreenMapping {
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

// The Input's own screen size wins; the window's size stands in while that is zero. An 800x600
// window on a 1600x1200 screen gives scales of 2. An unknown window has size 0, which the check
// below keeps out of the division, leaving the scales at 1.
ScreenMapping MappingFor(const Input& input, Uint32 windowId) {
    int windowWidth = 0, windowHeight = 0;
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr)
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    ScreenMapping m;
    m.width = static_cast<float>(input.ScreenWidth() > 0 ? input.ScreenWidth() : windowWidth);
    m.height = static_cast<float>(input.ScreenHeight() > 0 ? input.ScreenHeight() : windowHeight);
    if (windowWidth > 0 && windowHeight > 0) {
        m.scaleX = m.width / static_cast<float>(windowWidth);
        m.scaleY = m.height / static_cast<float>(windowHeight);
    }
    return m;
}

// SDL counts y down from the top, so it is flipped: with scale 2 and height 1200, (100, 50)
// becomes (200, 1100).
Vector2 MousePixels(const Input& input, Uint32 windowId, int x, int y) {
    ScreenMapping m = MappingFor(input, windowId);
    return {static_cast<float>(x) * m.scaleX, m.height - static_cast<float>(y) * m.scaleY};
}

// SDL gives finger positions as fractions of the window, so the scales are not used: (0.25, 0.25)
// on 1600x1200 becomes (400, 900).
Vector2 FingerPixels(const Input& input, const SDL_TouchFingerEvent& e) {
    ScreenMapping m = MappingFor(input, e.windowID);
    return {e.x * m.width, (1.0f - e.y) * m.height};
}

bool ToMouseButton(Uint8 sdlButton, MouseButton& out) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        out = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        out = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        out = MouseButton::Middle;
        return true;
    case SDL_BUTTON_X1:
        out = MouseButton::X1;
        return true;
    case SDL_BUTTON_X2:
        out = MouseButton::X2;
        return true;
    default:
        return false;
    }
}

float AxisValue(Uint8 axis, Sint16 raw) {
    // -32768 / 32767 is slightly below -1, hence the clamp.
    float v = Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point y down; the engine's y is up.
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

void OpenGamepadAt(Input& input, int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // An added event carries a device index, which shifts as pads come and go, while later events
    // carry the instance id, so the id is what gets compared and stored.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const OpenGamepad& open : openGamepads)
        if (open.controller && open.id == id) return; // SDL also announces pads present at start-up
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Write("Input: the gamepad at index " + std::to_string(deviceIndex) +
                   " could not be opened: " + SDL_GetError());
        return;
    }
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    OpenGamepad* free = nullptr;
    for (OpenGamepad& open : openGamepads)
        if (!open.controller && !free) free = &open;
    if (!free) {
        Log::Write("Input: more than " + std::to_string(Input::MaxGamepads) + " gamepads; device " +
                   std::to_string(id) + " is ignored");
        SDL_GameControllerClose(controller);
        return;
    }
    // A refused pad must be closed here, as no slot holds its handle yet.
    if (input.ConnectGamepad(id) < 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    *free = {controller, id};
}

void CloseGamepad(Input& input, SDL_JoystickID id) {
    for (OpenGamepad& open : openGamepads) {
        if (!open.controller || open.id != id) continue;
        SDL_GameControllerClose(open.controller);
        open = {};
    }
    input.DisconnectGamepad(id);
}

void LoseFocus(Input& input) {
    // Key and button releases may go to another window from now on, so whatever is held is let go
    // at once. A finger still on the glass loses its slot, and its later moves and lift are
    // ignored.
    input.ReleaseAll();
    ForgetSdlFingers();
}

void Translate(Input& input, const SDL_Event& e, WindowRequests& requests) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        requests.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        LoseFocus(input);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            requests.resized = true;
            requests.width = e.window.data1;
            requests.height = e.window.data2;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            LoseFocus(input);
        }
        break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Leaving before the F11 test also means that holding F11 toggles once.
        if (e.key.repeat) break; // menus repeat on their own clock
        SDL_Scancode code = e.key.keysym.scancode;
        bool down = e.type == SDL_KEYDOWN;
        if (down && code == SDL_SCANCODE_F11) requests.toggleFullscreen = true;
        if (down && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT)) {
            requests.toggleFullscreen = true;
            break; // Alt+Enter is for the window, not a Submit
        }
        // F11 gets here as well, and so does the release after an Alt+Enter, because only the
        // press is held back. The cast relies on Key using SDL's scancode numbers.
        input.SetKey(static_cast<Key>(code), down);
        break;
    }

    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.SetMousePosition(MousePixels(input, e.motion.windowID, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (e.button.which == SDL_TOUCH_MOUSEID || !ToMouseButton(e.button.button, button)) break;
        // Position first, so the button changes where the click happened and not at the last
        // motion.
        input.SetMousePosition(MousePixels(input, e.button.windowID, e.button.x, e.button.y));
        input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.AddMouseWheel(Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
        break;
    }

    case SDL_FINGERDOWN: {
        int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
        if (id < 0) {
            // The lowest free slot becomes the id: with 0 and 1 down, lifting 0 gives 0 to the
            // next finger.
            for (int i = 0; i < Input::MaxTouches && id < 0; ++i)
                if (!fingers[i].used) id = i;
            if (id < 0) {
                Log::Write("Input: more than " + std::to_string(Input::MaxTouches) +
                           " fingers down; the new one is ignored");
                break;
            }
            fingers[id] = {e.tfinger.touchId, e.tfinger.fingerId, true};
        }
        input.TouchBegin(id, FingerPixels(input, e.tfinger));
        break;
    }
    case SDL_FINGERMOTION: {
        int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
        if (id >= 0) input.TouchMove(id, FingerPixels(input, e.tfinger));
        break;
    }
    case SDL_FINGERUP: {
        int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
        if (id < 0) break;
        input.TouchEnd(id, FingerPixels(input, e.tfinger));
        fingers[id] = {};
        break;
    }

    case SDL_CONTROLLERDEVICEADDED:
        OpenGamepadAt(input, e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseGamepad(input, e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
            input.SetGamepadButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                                   e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            input.SetGamepadAxis(e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis),
                                 AxisValue(e.caxis.axis, e.caxis.value));
        break;
    default:
        break;
    }
}

} // namespace

// Flags gather over the whole queue, so of several resizes in one call the last size is returned.
WindowRequests PumpSdlEvents(Input& input) {
    WindowRequests requests;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return requests;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(input, e, requests);
    return requests;
}

WindowRequests PumpSdlEvents() {
    return PumpSdlEvents(Input::Instance());
}

void ForgetSdlFingers() {
    fingers = {};
}

void CloseSdlGamepads() {
    // No Input is told of the closing. Clearing the slots keeps a second call from closing a
    // handle twice.
    for (OpenGamepad& open : openGamepads) {
        if (open.controller) SDL_GameControllerClose(open.controller);
        open = {};
    }
}

} // namespace Engine
