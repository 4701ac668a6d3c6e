// The player's input for this frame, one record for the whole process: the input handler writes it once
// per frame, the mover, the shooter and the level interface read it. It keeps its last values across
// scene loads until a handler writes it again.
#pragma once
#include "platform/base/Math.h"

namespace Orvane {

struct PlayerInput {
    PlayerInput() = delete;

    static Engine::Vector2 Direction;
    static bool IsAutoFireEnabled;
    // Held this frame.
    static bool IsFire1Pressed;
    // Went down this frame.
    static bool IsSubmitPressed;
    static bool IsCancelPressed;
};

} // namespace Orvane
