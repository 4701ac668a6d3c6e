// Unpooled effects made anew when the agent on the same object raises their events.
#pragma once
#include "effects/FxInstantiatedByAgentEvent.h"
#include "platform/scene/Component.h"

#include <cstddef>

namespace Orvane {

class FxInstantiator : public Engine::Component {
public:
    virtual std::size_t FXCount() const = 0;
    virtual FxInstantiatedByAgentEvent& FX(std::size_t index) = 0;

    void Awake() override;
};

} // namespace Orvane
