// Shows one of the ship's looks according to the player's visual upgrade stage: one child object per
// stage, in order; a stage beyond the list shows the last look. Re-evaluated at every activation (spawn
// and respawn) and at every visual stage change.
#pragma once
#include "platform/scene/Component.h"

#include <vector>

namespace Orvane {

class EventArgs;
class Player;

class VisualUpgrade : public Engine::Component {
    ENGINE_COMPONENT(VisualUpgrade)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    void UpdateVisual(const EventArgs* args = nullptr);

private:
    std::vector<Engine::Ref<Engine::GameObject>> upgradeVisuals;
    Engine::Ref<Player> player;
};

} // namespace Orvane
