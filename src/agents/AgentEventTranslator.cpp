/*
 * Translates by position: numbers in the leading range are cast straight to AgentEvent. The
 * enumerations must therefore keep the same order up to CoinPickup for players and
 * InvincibilityEnd for enemies.
 */
#include "agents/AgentEventTranslator.h"

#include "platform/base/Log.h"

#include <string>

namespace Orvane {

namespace {
// The enumeration value's name, or its decimal number when it has none.
template <class E>
std::string NameOf(E value) {
    auto names = EnumNames(value);
    int i = static_cast<int>(value);
    return i >= 0 && static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)]
                                                                : std::to_string(i);
}
} // namespace

AgentEvent AgentEventTranslator::FromPlayerEvent(PlayerEvent playerEvent) {
    int i = static_cast<int>(playerEvent);
    if (i >= 0 && i <= static_cast<int>(PlayerEvent::CoinPickup)) return static_cast<AgentEvent>(i);
    Engine::Log::Write("AgentEventTranslator: Failed to translate player event: " + NameOf(playerEvent));
    // Agent::Subscribe finds no event for this value, so it logs and adds nothing.
    return AgentEvent::TranslationError;
}

AgentEvent AgentEventTranslator::FromEnemyEvent(EnemyEvent enemyEvent) {
    int i = static_cast<int>(enemyEvent);
    if (i >= 0 && i <= static_cast<int>(EnemyEvent::InvincibilityEnd)) return static_cast<AgentEvent>(i);
    // The cast above does not cover these two, so they are matched by name and may sit at
    // different numbers in the two enumerations.
    if (enemyEvent == EnemyEvent::Drop) return AgentEvent::Drop;
    if (enemyEvent == EnemyEvent::DetonationStart) return AgentEvent::DetonationStart;
    Engine::Log::Write("AgentEventTranslator: Failed to translate enemy event: " + NameOf(enemyEvent));
    return AgentEvent::TranslationError;
}

} // namespace Orvane
