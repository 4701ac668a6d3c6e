// An enemy missile: homes on the player's ship, flies at the enemies' munition speed factor and is drawn
// pointing up, so it turns by its heading minus 90 degrees.
#pragma once
#include "movement/MissileMover.h"

namespace Orvane {

class MissileMoverFollowingPlayer : public MissileMover {
    ENGINE_COMPONENT(MissileMoverFollowingPlayer)
public:
    float CurrentSpeed() const override;
    float FacingAngle() const override;
    float EditRotation(float angle) override;
};

} // namespace Orvane
