// Turns the player-only and enemy-only event numbers that designers pick into agent event numbers.
#pragma once
#include "core/EventEnums.h"

namespace Orvane {

class AgentEventTranslator {
public:
    AgentEventTranslator() = delete;

    // TranslationError (after a log line) for a number with no agent counterpart.
    static AgentEvent FromPlayerEvent(PlayerEvent playerEvent);
    static AgentEvent FromEnemyEvent(EnemyEvent enemyEvent);
};

} // namespace Orvane
