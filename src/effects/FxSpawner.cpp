#include "effects/FxSpawner.h"

#include "agents/AgentCollidable.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void FxSpawner::Awake() {
    AgentCollidable* agent = GetComponent<AgentCollidable>();
    if (!agent) {
        Engine::Log::Write("FxSpawner: " + gameObject().Name() +
                           " can't find an agent to reference, an FxSpawner component needs to be added to "
                           "an agent.");
        return;
    }
    for (std::size_t i = 0; i < FXCount(); ++i)
        MutableFX(i).Initialize(*agent);
}

} // namespace Orvane
