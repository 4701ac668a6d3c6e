// Child effects of the agent on the same object switched on by its events. All of them go off whenever
// the enabler is disabled (its agent returned to a pool), so a reused copy starts clean.
#pragma once
#include "effects/FxEnabledByAgentEvent.h"
#include "platform/scene/Component.h"

#include <cstddef>

namespace Orvane {

class FxEnabler : public Engine::Component {
public:
    virtual std::size_t FXCount() const = 0;
    virtual FxEnabledByAgentEvent& FX(std::size_t index) = 0;

    void Awake() override;
    void OnDisable() override;
    void DisableAllFXs();
};

} // namespace Orvane
