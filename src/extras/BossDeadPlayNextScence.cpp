/*
 * Subscribes to the elimination of the agent on the same object and passes it on as a
 * BOSSDeadEvent named "next". Without an agent nothing is subscribed or broadcast.
 */
#include "extras/BossDeadPlayNextScence.h"

#include "agents/AgentCollidable.h"
#include "extras/BOSSDeadEvent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BossDeadPlayNextScence);

void BossDeadPlayNextScence::Start() {
    agent = gameObject().GetComponent<Orvane::AgentCollidable>();
    if (Orvane::AgentCollidable* a = agent.Get())
        a->Subscribe(Orvane::CoreDelegate::Bind<&BossDeadPlayNextScence::OnBossEliminated>(this),
                     Orvane::AgentEvent::Elimination);
}

void BossDeadPlayNextScence::OnDestroy() {
    // The delegate is built again from the same method and object as in Start, since that pair
    // identifies the subscription to remove.
    if (Orvane::AgentCollidable* a = agent.Get())
        a->OnElimination.Unsubscribe(
            Orvane::CoreDelegate::Bind<&BossDeadPlayNextScence::OnBossEliminated>(this));
}

void BossDeadPlayNextScence::OnBossEliminated() {
    BOSSDeadEvent::Trigger("next");
}

} // namespace Quillon
