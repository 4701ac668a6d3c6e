#include "effects/FxSpawner.h"

#include "effects/FxSpawnerEnemy.h"
#include "effects/FxSpawnerPlayer.h"
#include "platform/content/ComponentRegistry.h"

#include "agents/AgentCollidable.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FxSpawnerPlayer);
ENGINE_REGISTER_COMPONENT(FxSpawnerEnemy);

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
