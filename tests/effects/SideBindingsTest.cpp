// The player and enemy bindings of effects, flashes and clips: each reads its trigger under its own key, as
// a player or an enemy event, and stands for the matching agent event.
#include "audio/volumetricACTriggeredByEnemyEvent.h"
#include "audio/volumetricACTriggeredByPlayerEvent.h"
#include "effects/FlashFXTriggeredByAgentEvent.h"
#include "effects/FxEnabledByAgentEvent.h"
#include "effects/FxInstantiatedByAgentEvent.h"
#include "effects/FxSpawnableByAgentEvent.h"
#include "platform/content/Fields.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>

using namespace Orvane;

namespace {

// Loads `json` into a fresh binding and returns the agent event it stands for; the saved form of the binding
// is left in `saved`.
template <class Binding>
AgentEvent Load(const nlohmann::json& json, nlohmann::json& saved) {
    Binding binding;
    Engine::Fields in(json, "binding.json", "", nullptr);
    in.Value(binding);
    Engine::Fields out(saved);
    out.Value(binding);
    if constexpr (requires { binding.AgentEventTrigger(); })
        return binding.AgentEventTrigger();
    else
        return binding.agentEvent();
}

using Loader = std::function<AgentEvent(const nlohmann::json&, nlohmann::json&)>;

} // namespace

TEST(SideBindings, EachBindingReadsItsSidesEventUnderItsKey) {
    struct Case {
        const char* binding;
        Loader load;
        const char* key;
        const char* wrongKey; // the other side's key, which this binding does not know
        const char* event;
        AgentEvent expected;
        AgentEvent unset; // what a binding without the key listens for
    } cases[] = {
        {"FxSpawnableByPlayerEvent", Load<FxSpawnableByPlayerEvent>, "playerEventTrigger", "enemyEvent",
         "CoinPickup", AgentEvent::CoinPickup, AgentEvent::Activation},
        {"FxSpawnableByEnemyEvent", Load<FxSpawnableByEnemyEvent>, "enemyEvent", "playerEventTrigger", "Drop",
         AgentEvent::Drop, AgentEvent::Activation},
        {"FxEnabledByPlayerEvent", Load<FxEnabledByPlayerEvent>, "playerEvent", "enemyEvent", "HealShield",
         AgentEvent::HealShield, AgentEvent::Activation},
        {"FxEnabledByEnemyEvent", Load<FxEnabledByEnemyEvent>, "enemyEvent", "playerEvent", "DetonationStart",
         AgentEvent::DetonationStart, AgentEvent::Activation},
        {"FxInstantiatedByPlayerEvent", Load<FxInstantiatedByPlayerEvent>, "playerEvent", "enemyEvent",
         "Elimination", AgentEvent::Elimination, AgentEvent::Activation},
        {"FxInstantiatedByEnemyEvent", Load<FxInstantiatedByEnemyEvent>, "enemyEvent", "playerEvent", "Drop",
         AgentEvent::Drop, AgentEvent::Activation},
        {"FlashFXTriggeredByPlayerEvent", Load<FlashFXTriggeredByPlayerEvent>, "playerEvent", "enemyEvent",
         "ShieldDamage", AgentEvent::ShieldDamage, AgentEvent::TakeHit},
        {"FlashFXTriggeredByEnemyEvent", Load<FlashFXTriggeredByEnemyEvent>, "enemyEvent", "playerEvent",
         "HealthDamage", AgentEvent::HealthDamage, AgentEvent::TakeHit},
        {"volumetricACTriggeredByPlayerEvent", Load<volumetricACTriggeredByPlayerEvent>, "playerEventTrigger",
         "enemyEventTrigger", "LivesPickup", AgentEvent::LivesPickup, AgentEvent::Activation},
        {"volumetricACTriggeredByEnemyEvent", Load<volumetricACTriggeredByEnemyEvent>, "enemyEventTrigger",
         "playerEventTrigger", "Drop", AgentEvent::Drop, AgentEvent::Activation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        Engine::Log::Clear();
        nlohmann::json saved;
        EXPECT_EQ(c.load({{c.key, c.event}}, saved), c.expected);
        EXPECT_EQ(saved.value(c.key, ""), c.event);
        EXPECT_FALSE(saved.contains(c.wrongKey));

        nlohmann::json unsetSaved;
        EXPECT_EQ(c.load(nlohmann::json::object(), unsetSaved), c.unset);

        nlohmann::json ignored;
        EXPECT_ANY_THROW(c.load({{c.wrongKey, c.event}}, ignored));
    }
}

TEST(SideBindings, AnEventOfTheOtherSideIsNotAName) {
    nlohmann::json saved;
    // "Drop" is an enemy event: the player's bindings do not know it.
    EXPECT_ANY_THROW(Load<FxSpawnableByPlayerEvent>({{"playerEventTrigger", "Drop"}}, saved));
    EXPECT_ANY_THROW(Load<FlashFXTriggeredByEnemyEvent>({{"enemyEvent", "CoinPickup"}}, saved));
    volumetricACTriggeredByEnemyEvent clip(VolumetricAC{}, EnemyEvent::DetonationStart);
    EXPECT_EQ(clip.EnemyEventTrigger(), EnemyEvent::DetonationStart);
    EXPECT_EQ(clip.AgentEventTrigger(), AgentEvent::DetonationStart);
}
