// The player's ship.
#pragma once
#include "agents/Agent.h"

namespace Orvane {

class Player : public Agent {
    ENGINE_COMPONENT(Player)
public:
    // Loses a life through the level, announces the elimination, then leaves play.
    void Eliminate() override;
};

} // namespace Orvane
