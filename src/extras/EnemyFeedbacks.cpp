/*
 * Supplies the entry table for the base class and runs the one entry without an event, the flight
 * feedback, from a delayed routine.
 */
#include "extras/EnemyFeedbacks.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Quillon {

using Orvane::AgentEvent;

ENGINE_REGISTER_COMPONENT(EnemyFeedbacks);

std::span<const AgentEventFeedbacks::Entry> EnemyFeedbacks::Entries() const {
    static constexpr Entry entries[] = {
        {"healthDamageFeedback", {AgentEvent::HealthDamage}, 1},
        {"deathFeedback", {AgentEvent::Elimination}, 1},
        {"flyFeedback", {}, 0}, // played by StartFlying
    };
    // FlyEntry must stay the index of the last row; adding a row without changing it fails to
    // compile, but swapping rows is not caught.
    static_assert(std::size(entries) == FlyEntry + 1);
    return entries;
}

void EnemyFeedbacks::Start() {
    // The base Start makes the event subscriptions; without this call the hit and death feedbacks
    // would not play.
    AgentEventFeedbacks::Start();
    StartRoutine(StartFlying());
}

Engine::Routine EnemyFeedbacks::StartFlying() {
    co_await Engine::WaitForSeconds(FlyFeedbackDelay);
    if (!Feedback(FlyEntry)) co_return;
    Engine::Log::Write(gameObject().Name());
    Play(FlyEntry);
}

void EnemyFeedbacks::OnDestroy() {
    StopFeedbacks(Feedback(FlyEntry), &gameObject());
}

} // namespace Quillon
