/*
 * Registers SfxPlayer as a component and writes the log line for one placed on an object that is
 * not a player.
 */
#include "audio/SfxPlayer.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SfxPlayer);

void SfxPlayer::PrintAgentNullMessage() const {
    Engine::Log::Write("SfxPlayer: a SFX Player has been added to a game object which isn't a player. SFX "
                       "player is only applied to game objects with the Player component.");
}

} // namespace Orvane
