/*
 * Subscribes the listed bindings on Awake; without an agent they simply stay unsubscribed.
 */
#include "effects/FxInstantiator.h"

#include "agents/AgentCollidable.h"

namespace Orvane {

void FxInstantiator::Awake() {
    AgentCollidable* agent = GetComponent<AgentCollidable>();
    if (!agent) return;
    for (std::size_t i = 0; i < FXCount(); ++i)
        FX(i).Initialize(*agent);
}

} // namespace Orvane
