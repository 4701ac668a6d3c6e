// Something that decides, each frame, the angle the rotation manager applies on one axis.
#pragma once

namespace Orvane {

class IRotatable {
public:
    virtual ~IRotatable() = default;
    // Given the angle applied on this axis last frame, the angle to apply this frame.
    virtual float EditRotation(float angle) = 0;
};

} // namespace Orvane
