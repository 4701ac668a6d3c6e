// The mover of curve waves: through its points in order, from the first, where the wave places it.
#pragma once
#include "movement/PathMover.h"

namespace Orvane {

class CurveMover : public PathMover {
    ENGINE_COMPONENT(CurveMover)
};

} // namespace Orvane
