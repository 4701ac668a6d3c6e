// Sound effects bound to the events of the agent on the same object. Each binding subscribes itself once,
// when the component is created (for pooled agents: when the pool makes the copy), and plays for every
// later occurrence. The list must not change after that: the agent holds each binding by address.
// SfxPlayer and SfxEnemy are this list for one side's bindings; they differ only in the line they log when
// their object has no agent.
#pragma once
#include "agents/AgentCollidable.h"
#include "platform/base/Log.h"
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
            Engine::Log::Write(noAgentLine);
            return;
        }
        for (T& binding : SoundEffects)
            binding.Initialize(*agent);
    }

    AgentCollidable* AgentComponent() const { return agent.Get(); }

    std::vector<T> SoundEffects;

protected:
    explicit Sfx(const char* missingAgentLine) : noAgentLine(missingAgentLine) {}

    Engine::Ref<AgentCollidable> agent;

private:
    const char* noAgentLine;
};

} // namespace Orvane
