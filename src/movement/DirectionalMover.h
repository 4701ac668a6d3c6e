// Flies straight, or along a bending line, in a direction the designer fixes on the template.
#pragma once
#include "movement/BendingMover.h"

namespace Orvane {

class DirectionalMover : public BendingMover {
    ENGINE_COMPONENT(DirectionalMover)
public:
    DirectionalMover() : BendingMover("initialDirection") {}

    FourDirection InitialDirection() const { return initialDirection; }
};

} // namespace Orvane
