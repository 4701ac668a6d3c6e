#include "extras/PlayerFeedbacks.h"

#include "agents/AgentCollidable.h"
#include "core/CoreDelegate.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Quillon {

using Orvane::AgentEvent;
using Orvane::CoreDelegate;

ENGINE_REGISTER_COMPONENT(PlayerFeedbacks);

void PlayerFeedbacks::Reflect(Engine::Fields& f) {
    f.Field("healthDamageFeedback", healthDamageFeedback);
    f.Field("healFeedback", healFeedback);
    f.Field("speedUpFeedback", speedUpFeedback);
    f.Field("powerUpFeedback", powerUpFeedback);
    f.Field("healShieldFeedback", healShieldFeedback);
    f.Field("shieldDamageFeedback", shieldDamageFeedback);
    f.Field("pointPickUpFeedback", pointPickUpFeedback);
    f.Field("deathFeedback", deathFeedback);
}

void PlayerFeedbacks::Start() {
    Orvane::AgentCollidable* found = GetComponent<Orvane::AgentCollidable>();
    agent = found;
    if (!found) return;
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayHealthDamage>(this), AgentEvent::HealthDamage);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayHeal>(this), AgentEvent::Heal);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayHeal>(this), AgentEvent::HealHealth);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlaySpeedUp>(this), AgentEvent::SpeedChange);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayPowerUp>(this), AgentEvent::WeaponsUpgrade);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayHealShield>(this), AgentEvent::HealShield);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayShieldDamage>(this), AgentEvent::ShieldDamage);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayPointPickUp>(this), AgentEvent::PointPickup);
    found->Subscribe(CoreDelegate::Bind<&PlayerFeedbacks::PlayDeath>(this), AgentEvent::Elimination);
}

} // namespace Quillon
