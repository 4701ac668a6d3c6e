// Plays an enemy's feedbacks: on its hits and its end, and a flight feedback that runs from shortly after it
// first appears until it is destroyed.
#pragma once
#include "extras/AgentEventFeedbacks.h"

namespace Quillon {

class EnemyFeedbacks : public AgentEventFeedbacks {
    ENGINE_COMPONENT(EnemyFeedbacks)
public:
    static constexpr float FlyFeedbackDelay = 0.2f;

    void Start() override;
    void OnDestroy() override;

protected:
    std::span<const Entry> Entries() const override;

private:
    static constexpr std::size_t FlyEntry = 2;
    Engine::Routine StartFlying();
};

} // namespace Quillon
