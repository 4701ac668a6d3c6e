#include "extras/EnemyFeedbacks.h"

#include "agents/AgentCollidable.h"
#include "core/CoreDelegate.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Quillon {

using Orvane::AgentEvent;
using Orvane::CoreDelegate;

ENGINE_REGISTER_COMPONENT(EnemyFeedbacks);

void EnemyFeedbacks::Reflect(Engine::Fields& f) {
    f.Field("healthDamageFeedback", healthDamageFeedback);
    f.Field("deathFeedback", deathFeedback);
    f.Field("flyFeedback", flyFeedback);
}

void EnemyFeedbacks::Start() {
    if (Orvane::AgentCollidable* found = GetComponent<Orvane::AgentCollidable>()) {
        agent = found;
        found->Subscribe(CoreDelegate::Bind<&EnemyFeedbacks::PlayHealthDamage>(this),
                         AgentEvent::HealthDamage);
        found->Subscribe(CoreDelegate::Bind<&EnemyFeedbacks::PlayDeath>(this), AgentEvent::Elimination);
    }
    StartRoutine(StartFlying());
}

Engine::Routine EnemyFeedbacks::StartFlying() {
    co_await Engine::WaitForSeconds(FlyFeedbackDelay);
    if (!flyFeedback) co_return;
    Engine::Log::Write(gameObject().Name());
    PlayFeedbacks(flyFeedback, &gameObject());
}

void EnemyFeedbacks::OnDestroy() {
    StopFeedbacks(flyFeedback, &gameObject());
}

} // namespace Quillon
