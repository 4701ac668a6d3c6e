// Plays an enemy's feedbacks: on its hits and its end, and a flight feedback that runs from shortly after it
// first appears until it is destroyed.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Orvane {
class AgentCollidable;
}

namespace Quillon {

class EnemyFeedbacks : public Engine::Component {
    ENGINE_COMPONENT(EnemyFeedbacks)
public:
    static constexpr float FlyFeedbackDelay = 0.2f;

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void PlayHealthDamage() { PlayFeedbacks(healthDamageFeedback, &gameObject()); }
    void PlayDeath() { PlayFeedbacks(deathFeedback, &gameObject()); }

private:
    Engine::Routine StartFlying();

    Engine::Ref<Orvane::AgentCollidable> agent;
    FeedbackRef healthDamageFeedback;
    FeedbackRef deathFeedback;
    FeedbackRef flyFeedback;
};

} // namespace Quillon
