// Plays the ship's feedbacks on its own events: hits, heals, upgrades, pickups and its loss.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Orvane {
class AgentCollidable;
}

namespace Quillon {

class PlayerFeedbacks : public Engine::Component {
    ENGINE_COMPONENT(PlayerFeedbacks)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    void PlayHealthDamage() { PlayFeedbacks(healthDamageFeedback, &gameObject()); }
    void PlayHeal() { PlayFeedbacks(healFeedback, &gameObject()); }
    void PlaySpeedUp() { PlayFeedbacks(speedUpFeedback, &gameObject()); }
    void PlayPowerUp() { PlayFeedbacks(powerUpFeedback, &gameObject()); }
    void PlayHealShield() { PlayFeedbacks(healShieldFeedback, &gameObject()); }
    void PlayShieldDamage() { PlayFeedbacks(shieldDamageFeedback, &gameObject()); }
    void PlayPointPickUp() { PlayFeedbacks(pointPickUpFeedback, &gameObject()); }
    void PlayDeath() { PlayFeedbacks(deathFeedback, &gameObject()); }

private:
    Engine::Ref<Orvane::AgentCollidable> agent;
    FeedbackRef healthDamageFeedback;
    FeedbackRef healFeedback;
    FeedbackRef speedUpFeedback;
    FeedbackRef powerUpFeedback;
    FeedbackRef healShieldFeedback;
    FeedbackRef shieldDamageFeedback;
    FeedbackRef pointPickUpFeedback;
    FeedbackRef deathFeedback;
};

} // namespace Quillon
