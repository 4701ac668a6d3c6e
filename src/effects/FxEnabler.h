// Child effects of the agent on the same object switched on by its events. All of them go off whenever
// the enabler is disabled (its agent returned to a pool), so a reused copy starts clean.
#pragma once
#include "effects/FxEnabledByAgentEvent.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <vector>

namespace Orvane {

class FxEnabler : public Engine::Component {
public:
    virtual std::size_t FXCount() const = 0;
    virtual FxEnabledByAgentEvent& FX(std::size_t index) = 0;

    void Awake() override;
    void OnDisable() override;
    void DisableAllFXs();
};

// The enabler of one side's bindings, listed under `listKey`; FxEnablerPlayer and FxEnablerEnemy name it.
template <class Binding>
class FxEnablerOf : public FxEnabler {
public:
    void Reflect(Engine::Fields& f) override { f.Field(listKey, fxs); }
    std::size_t FXCount() const override { return fxs.size(); }
    FxEnabledByAgentEvent& FX(std::size_t index) override { return fxs[index]; }

    std::vector<Binding> fxs;

protected:
    explicit FxEnablerOf(const char* key) : listKey(key) {}

private:
    const char* listKey;
};

} // namespace Orvane
