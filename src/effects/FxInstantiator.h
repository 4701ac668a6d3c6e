// Unpooled effects made anew when the agent on the same object raises their events.
#pragma once
#include "effects/FxInstantiatedByAgentEvent.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <vector>

namespace Orvane {

class FxInstantiator : public Engine::Component {
public:
    virtual std::size_t FXCount() const = 0;
    virtual FxInstantiatedByAgentEvent& FX(std::size_t index) = 0;

    void Awake() override;
};

// The instantiator of one side's bindings, listed under `listKey`; FxInstantiatorPlayer and
// FxInstantiatorEnemy name it.
template <class Binding>
class FxInstantiatorOf : public FxInstantiator {
public:
    void Reflect(Engine::Fields& f) override { f.Field(listKey, fxs); }
    std::size_t FXCount() const override { return fxs.size(); }
    FxInstantiatedByAgentEvent& FX(std::size_t index) override { return fxs[index]; }

    std::vector<Binding> fxs;

protected:
    explicit FxInstantiatorOf(const char* key) : listKey(key) {}

private:
    const char* listKey;
};

} // namespace Orvane
