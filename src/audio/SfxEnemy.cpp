/*
 * Registers SfxEnemy as a component and writes the log line that reports one placed on an object
 * that is not an enemy.
 */
#include "audio/SfxEnemy.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SfxEnemy);

void SfxEnemy::PrintAgentNullMessage() const {
    Engine::Log::Write(
        "SfxPlayer: a SFX Enemy has been added to a game object which isn't an enemy. SFX Enemy is only "
        "applied to game objects with the enemy component or something thatinherits from an enemy.");
}

} // namespace Orvane
