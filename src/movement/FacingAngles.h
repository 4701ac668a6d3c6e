// The facing directions as angles (degrees); with no orientation both read 90.
#pragma once

namespace Orvane {

class FacingAngles {
public:
    FacingAngles() = delete;
    static float Player();
    static float NonPlayer();
};

} // namespace Orvane
