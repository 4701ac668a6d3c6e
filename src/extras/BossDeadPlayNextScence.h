// Put on the agent that stands for a boss: its elimination is broadcast as a boss's death ("next"), which
// a LoadNextSceneListener turns into the move to the following scene.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {
class AgentCollidable;
}

namespace Quillon {

class BossDeadPlayNextScence : public Engine::Component {
    ENGINE_COMPONENT(BossDeadPlayNextScence)
public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBossEliminated();
    Engine::Ref<Orvane::AgentCollidable> agent;
};

} // namespace Quillon
