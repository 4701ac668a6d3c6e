// Sound effects bound to the events of the agent on the same object. Each binding subscribes itself once,
// when the component is created (for pooled agents: when the pool makes the copy), and plays for every
// later occurrence. The list must not change after that: the agent holds each binding by address.
#pragma once
#include "agents/AgentCollidable.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Orvane {

template <class T>
class Sfx : public Engine::Component {
public:
    void Reflect(Engine::Fields& f) override { f.Field("SoundEffects", SoundEffects); }

    void Awake() override {
        agent = GetComponent<AgentCollidable>();
        if (!agent) {
            PrintAgentNullMessage();
            return;
        }
        for (T& binding : SoundEffects)
            binding.Initialize(*agent);
    }

    AgentCollidable* AgentComponent() const { return agent.Get(); }

    std::vector<T> SoundEffects;

protected:
    virtual void PrintAgentNullMessage() const = 0;

    Engine::Ref<AgentCollidable> agent;
};

} // namespace Orvane
