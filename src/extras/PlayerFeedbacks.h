// Plays the ship's feedbacks on its own events: hits, heals, upgrades, pickups and its loss.
#pragma once
#include "extras/AgentEventFeedbacks.h"

namespace Quillon {

class PlayerFeedbacks : public AgentEventFeedbacks {
    ENGINE_COMPONENT(PlayerFeedbacks)
protected:
    std::span<const Entry> Entries() const override;
};

} // namespace Quillon
