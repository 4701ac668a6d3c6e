// One stop of a waypoint route: where it is and how long a mover waits on reaching it (for the first
// waypoint: after being placed there).
#pragma once
#include "platform/base/Math.h"

namespace Engine {
class Fields;
}

namespace Orvane {

struct Waypoint2D {
    Waypoint2D() = default;
    Waypoint2D(Engine::Vector2 position, float waitTime) : WaitTime(waitTime), Position(position) {}
    void Reflect(Engine::Fields& f);

    Engine::Vector3 Position3D() const { return {Position.x, Position.y, 0}; }

    float WaitTime = 0;
    Engine::Vector2 Position{};
};

} // namespace Orvane
