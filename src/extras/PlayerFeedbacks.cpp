/*
 * Supplies the table of feedbacks for the base class: each row holds a feedback's name, the agent
 * events that belong to it and how many events those are.
 */
#include "extras/PlayerFeedbacks.h"

#include "platform/content/ComponentRegistry.h"

namespace Quillon {

using Orvane::AgentEvent;

ENGINE_REGISTER_COMPONENT(PlayerFeedbacks);

std::span<const AgentEventFeedbacks::Entry> PlayerFeedbacks::Entries() const {
    // Static, because the returned span only points at this array and must stay valid after the
    // call. A row with two events, such as the heal row, needs 2 as its last value.
    static constexpr Entry entries[] = {
        {"healthDamageFeedback", {AgentEvent::HealthDamage}, 1},
        {"healFeedback", {AgentEvent::Heal, AgentEvent::HealHealth}, 2},
        {"speedUpFeedback", {AgentEvent::SpeedChange}, 1},
        {"powerUpFeedback", {AgentEvent::WeaponsUpgrade}, 1},
        {"healShieldFeedback", {AgentEvent::HealShield}, 1},
        {"shieldDamageFeedback", {AgentEvent::ShieldDamage}, 1},
        {"pointPickUpFeedback", {AgentEvent::PointPickup}, 1},
        {"deathFeedback", {AgentEvent::Elimination}, 1},
    };
    static_assert(std::size(entries) <= MaxEntries);
    return entries;
}

} // namespace Quillon
