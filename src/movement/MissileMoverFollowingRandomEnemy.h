// A player missile: homes on a random enemy in play, flies at the player's munition speed factor and is
// drawn pointing up, so it turns by its heading minus 90 degrees.
#pragma once
#include "movement/MissileMover.h"

namespace Orvane {

class MissileMoverFollowingRandomEnemy : public MissileMover {
    ENGINE_COMPONENT(MissileMoverFollowingRandomEnemy)
public:
    float CurrentSpeed() const override;
    float FacingAngle() const override;
    float EditRotation(float angle) override;

protected:
    void CacheTracker() override;
};

} // namespace Orvane
