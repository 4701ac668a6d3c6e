#include "effects/FxInstantiatedByAgentEvent.h"

#include "agents/AgentCollidable.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void FxInstantiatedByAgentEvent::Reflect(Engine::Fields& f) {
    f.Field("fxGo", fxGo);
    placement.Reflect(f);
    trigger.Field(f);
}

void FxInstantiatedByAgentEvent::Initialize(AgentCollidable& owner) {
    agent = &owner;
    // Subscribes by address and reads the event once, so the binding must not move and a later
    // trigger change has no effect.
    owner.Subscribe(CoreDelegate::Bind<&FxInstantiatedByAgentEvent::CreateClone>(this), agentEvent());
}

void FxInstantiatedByAgentEvent::CreateClone(const EventArgs*) {
    AgentCollidable* owner = agent.Get();
    if (!owner || !fxGo) return;
    if (Engine::GameObject* fx = Engine::Instantiate(*fxGo.Get()))
        fx->transform.SetPosition(placement.Position(*owner));
}

} // namespace Orvane
