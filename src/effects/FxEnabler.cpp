#include "effects/FxEnabler.h"

#include "effects/FxEnablerEnemy.h"
#include "effects/FxEnablerPlayer.h"
#include "platform/content/ComponentRegistry.h"

#include "agents/AgentCollidable.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxEnablerPlayer);
ENGINE_REGISTER_COMPONENT(FxEnablerEnemy);

void FxEnabler::Awake() {
    AgentCollidable* agent = GetComponent<AgentCollidable>();
    if (!agent) return;
    for (std::size_t i = 0; i < FXCount(); ++i)
        FX(i).Initialize(*this, *agent);
}

void FxEnabler::OnDisable() {
    StopAllRoutines();
    DisableAllFXs();
}

void FxEnabler::DisableAllFXs() {
    for (std::size_t i = 0; i < FXCount(); ++i)
        FX(i).Decomission();
}

} // namespace Orvane
