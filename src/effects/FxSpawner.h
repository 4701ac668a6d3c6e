// Effects taken from the effect pool when the agent on the same object raises their events. The bindings
// subscribe once, on creation (for pooled agents: when the pool makes the copy); the list must not change
// afterwards. The effect pool reads the bindings to know which effects to pool.
#pragma once
#include "effects/FxSpawnableByAgentEvent.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <vector>

namespace Orvane {

class FxSpawner : public Engine::Component {
public:
    virtual std::size_t FXCount() const = 0;
    virtual const FxSpawnableByAgentEvent& FX(std::size_t index) const = 0;

    void Awake() override;

protected:
    virtual FxSpawnableByAgentEvent& MutableFX(std::size_t index) = 0;
};

// The spawner of one side's bindings, listed in "fxs"; FxSpawnerPlayer and FxSpawnerEnemy name it.
template <class Binding>
class FxSpawnerOf : public FxSpawner {
public:
    void Reflect(Engine::Fields& f) override { f.Field("fxs", fxs); }
    std::size_t FXCount() const override { return fxs.size(); }
    const FxSpawnableByAgentEvent& FX(std::size_t index) const override { return fxs[index]; }

    std::vector<Binding> fxs;

protected:
    FxSpawnableByAgentEvent& MutableFX(std::size_t index) override { return fxs[index]; }
};

} // namespace Orvane
