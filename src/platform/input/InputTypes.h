// The vocabulary of the input devices: keys, mouse buttons, touches and gamepad controls.
// Key values are the physical key positions of a US layout (so WASD stays under the left hand on any
// layout); gamepad controls are named by position (South is A on one pad, Cross on another).
#pragma once
#include "platform/base/Math.h"

#include <cstdint>

namespace Engine {

// clang-format off
// Physical keys. Any other key position can be reached through Input::KeyFromName.
enum class Key : std::uint16_t {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Right = 79, Left = 80, Down = 81, Up = 82,
    KeypadEnter = 88,
    LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, LeftGui = 227,
    RightCtrl = 228, RightShift = 229, RightAlt = 230, RightGui = 231,
};
// clang-format on
constexpr int KeyCount = 512;

enum class MouseButton : std::uint8_t { Left, Right, Middle, X1, X2 };
constexpr int MouseButtonCount = 5;

// A finger's life: Began on the frame it touches, Moved or Stationary while down, Ended on the frame
// after it lifts (so a tap shorter than a frame still shows Began once), Canceled when the system took it.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin at the bottom-left corner, y up
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The first entries follow the game-controller layout; the triggers also read as buttons when pressed
// past half-way, so "Fire1" can come from the right trigger.
// clang-format off
enum class GamepadButton : std::uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Misc, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
    LeftTrigger, RightTrigger,
};
// clang-format on
constexpr int GamepadButtonCount = 23;

// Sticks in [-1, 1] with y up; triggers in [0, 1].
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int GamepadAxisCount = 6;

// The game's named controls.
enum class NamedAxis : std::uint8_t { Horizontal, Vertical };
enum class NamedButton : std::uint8_t { Fire1, Submit, Cancel, Pause };
constexpr int NamedAxisCount = 2;
constexpr int NamedButtonCount = 4;

} // namespace Engine
