/*
 * Checks the translation of player and enemy event numbers into the shared AgentEvent. A table
 * gives the source, number, expected event and expected log line; the loop translates a row and
 * compares both the result and the whole log.
 */
#include "agents/AgentEventTranslator.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace {

TEST(AgentEventTranslatorTest, PlayerAndEnemyEventsBecomeAgentEvents) {
    // An empty line means that nothing may be logged. Numbers without a counterpart, such as 30 or
    // -1, give TranslationError and one line naming the number.
    struct Case {
        bool player;
        int value;
        AgentEvent expected;
        std::string line;
    } cases[] = {
        {true, 0, AgentEvent::Activation, ""},
        {true, static_cast<int>(PlayerEvent::PickUp), AgentEvent::PickUp, ""},
        {true, static_cast<int>(PlayerEvent::CoinPickup), AgentEvent::CoinPickup, ""},
        {true, 24, AgentEvent::TranslationError,
         "AgentEventTranslator: Failed to translate player event: 24"},
        {true, 30, AgentEvent::TranslationError,
         "AgentEventTranslator: Failed to translate player event: 30"},
        {true, -1, AgentEvent::TranslationError,
         "AgentEventTranslator: Failed to translate player event: -1"},
        {false, static_cast<int>(EnemyEvent::InvincibilityEnd), AgentEvent::InvincibilityEnd, ""},
        {false, static_cast<int>(EnemyEvent::Drop), AgentEvent::Drop, ""},
        {false, static_cast<int>(EnemyEvent::DetonationStart), AgentEvent::DetonationStart, ""},
        {false, 11, AgentEvent::TranslationError,
         "AgentEventTranslator: Failed to translate enemy event: 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player ? "player " : "enemy ") + std::to_string(c.value));
        // The log outlasts a row, so it is emptied to keep an earlier failure out of this
        // comparison.
        Engine::Log::Clear();
        AgentEvent result = c.player
                                ? AgentEventTranslator::FromPlayerEvent(static_cast<PlayerEvent>(c.value))
                                : AgentEventTranslator::FromEnemyEvent(static_cast<EnemyEvent>(c.value));
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(Engine::Log::Lines(),
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
    // Pins the shared number itself: Drop is 24 as an agent event, yet 24 as a player event is
    // refused above.
    EXPECT_EQ(static_cast<int>(AgentEventTranslator::FromEnemyEvent(EnemyEvent::Drop)), 24);
}

} // namespace
