// Which way the player and everything else face, read from the level's orientation at every use.
#pragma once
#include "platform/base/Math.h"

namespace Orvane {

class FacingDirections {
public:
    FacingDirections() = delete;
    // Forward: up in a vertical level, right in a horizontal one.
    static Engine::Vector2 Player();
    // Backward: towards the player.
    static Engine::Vector2 NonPlayer();
};

} // namespace Orvane
