// The mover of waypoint waves: through its points in order, from the first, where the wave places it.
#pragma once
#include "movement/PathMover.h"

namespace Orvane {

class WaypointMover : public PathMover {
    ENGINE_COMPONENT(WaypointMover)
};

} // namespace Orvane
