/*
 * Registers the two effect list components and gives each the text that Sfx::Awake logs when its
 * object has no AgentCollidable.
 */
#include "audio/Sfx.h"

#include "audio/SfxEnemy.h"
#include "audio/SfxPlayer.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SfxPlayer);
ENGINE_REGISTER_COMPONENT(SfxEnemy);

// The base keeps only the pointer to this text, so it must outlive the component, as a string
// literal does.
SfxPlayer::SfxPlayer()
    : Sfx("SfxPlayer: a SFX Player has been added to a game object which isn't a player. SFX "
          "player is only applied to game objects with the Player component.") {}

SfxEnemy::SfxEnemy()
    : Sfx("SfxPlayer: a SFX Enemy has been added to a game object which isn't an enemy. SFX Enemy is only "
          "applied to game objects with the enemy component or something thatinherits from an enemy.") {}

} // namespace Orvane
