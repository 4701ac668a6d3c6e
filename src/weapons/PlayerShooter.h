// Fires the player's weapons, in slot order, along the player's facing, while the fire button is held or
// automatic fire is on.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class Player;

class PlayerShooter : public Engine::Component {
    ENGINE_COMPONENT(PlayerShooter)
public:
    void Awake() override;
    void Update() override;

    // Whether the player asks to fire this frame.
    static bool IsFiring();

private:
    Engine::Ref<Player> player;
};

} // namespace Orvane
