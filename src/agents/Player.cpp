#include "agents/Player.h"

#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Player);

void Player::Eliminate() {
    if (Level* level = Level::Instance()) level->AdjustPlayerLives(-1);
    OnElimination.Raise(nullptr);
    gameObject().SetActive(false);
}

} // namespace Orvane
