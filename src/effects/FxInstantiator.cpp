#include "effects/FxInstantiator.h"

#include "effects/FxInstantiatorEnemy.h"
#include "effects/FxInstantiatorPlayer.h"
#include "platform/content/ComponentRegistry.h"

#include "agents/AgentCollidable.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxInstantiatorPlayer);
ENGINE_REGISTER_COMPONENT(FxInstantiatorEnemy);

void FxInstantiator::Awake() {
    AgentCollidable* agent = GetComponent<AgentCollidable>();
    if (!agent) return;
    for (std::size_t i = 0; i < FXCount(); ++i)
        FX(i).Initialize(*agent);
}

} // namespace Orvane
