// Tracks the player's ship, read afresh from the level on every use: a respawned ship is found again and a
// dead one is not a target.
#pragma once
#include "movement/Tracker.h"

namespace Orvane {

class TrackerPlayer : public Tracker {
    ENGINE_COMPONENT(TrackerPlayer)
public:
    bool IsTargetFound() const override;
    Engine::GameObject* TargetTransform() const override;
};

} // namespace Orvane
