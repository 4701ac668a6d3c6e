/*
 * Answers both target queries from the current Level, so the values stored by the base setters
 * play no part here.
 */
#include "movement/TrackerPlayer.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(TrackerPlayer);

bool TrackerPlayer::IsTargetFound() const {
    Level* level = Level::Instance();
    return level && level->IsPlayerAlive();
}

Engine::GameObject* TrackerPlayer::TargetTransform() const {
    Level* level = Level::Instance();
    // Returns null without a level or a player, which makes the base update leave its coordinates
    // untouched.
    Player* player = level ? level->PlayerComp() : nullptr;
    return player ? &player->gameObject() : nullptr;
}

} // namespace Orvane
