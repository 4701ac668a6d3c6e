/*
 * Checks what happens when the player's ship collects a pickup: its effects change the ship or the
 * level, events announce them, and the pickup goes back to its pool. The fixture builds a small
 * world with a level, a pool and a wounded ship, records events as text lines and turns the whole
 * state into one string, so tests mostly compare text. HitByPlayer is called directly with a
 * collider, except in the last test, where the physics step makes the contact.
 */
#include "AgentTestSupport.h"

#include "agents/Pickup.h"
#include "agents/Player.h"
#include "level/Level.h"
#include "movement/PlayerMover.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "pools/PickupPool.h"

#include <sstream>

using namespace Orvane;
using AgentTests::EventRecorder;
using Lines = std::vector<std::string>;

namespace {

const std::initializer_list<AgentEvent> pickupEvents = {
    AgentEvent::Heal,          AgentEvent::HealHealth,      AgentEvent::HealShield,
    AgentEvent::HealthUpgrade, AgentEvent::ShieldUpgrade,   AgentEvent::InvincibilityPickup,
    AgentEvent::LivesPickup,   AgentEvent::WeaponsUpgrade,  AgentEvent::WeaponsDowngrade,
    AgentEvent::VisualUpgrade, AgentEvent::VisualDowngrade, AgentEvent::SpeedChange,
    AgentEvent::PointPickup,   AgentEvent::CoinPickup};

// The name of a known type, the number of one that is not.
std::string TypeName(PickupType type) {
    auto names = EnumNames(type);
    auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(type));
}

// A level (3 of 5 lives), a pickup pool, and a ship at h80/100 s0/50 with room for every upgrade.
class PickupTest : public AgentTests::AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        // In these braces a list made only of pairs that begin with a string becomes a JSON
        // object, and any other list becomes an array.
        Build({{{"name", "Level"},
                {"components", {{{"type", "Level"}, {"playerLives", 3}, {"playerMaxLives", 5}}}}},
               {{"name", "Pickup Pool"}, {"components", {{{"type", "PickupPool"}}}}},
               {{"name", "Ship"},
                {"layer", ProjectLayers::Player},
                {"position", {0, -3, 0}}, // away from where pooled copies wait
                {"components",
                 {{{"type", "CircleCollider2D"}, {"radius", 0.5}},
                  {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                  {{"type", "Player"},
                   {"health", 100},
                   {"maxHealth", 150},
                   {"shield", 50},
                   {"maxShield", 80},
                   {"weaponsUpgradeStage", 1},
                   {"maxWeaponsUpgradeStage", 3},
                   {"maxVisualUpgradeStage", 2}},
                  {{"type", "PlayerMover"}, {"speed", 4}, {"maxSpeed", 7}}}}},
               {{"name", "Enemy"}, {"layer", ProjectLayers::Enemies}, {"components", {{{"type", "Player"}}}}},
               {{"name", "Shot"},
                {"layer", ProjectLayers::PlayerMunition},
                {"components", {{{"type", "CircleCollider2D"}, {"isTrigger", true}}}}}});
        // The effect table calls SetUp again between its rows, so these pointers are taken afresh
        // from the world just built.
        ship = Find("Ship")->GetComponent<Player>();
        level = Level::Instance();
        pool = PickupPool::Instance();
        Engine::Application::RunFrame(1 / 60.f); // start-up stages; spawn immunity ends
        // The shield takes 50 of the 70 and health the other 20, which gives h80/100 s0/50. The
        // ship ignores hits while its spawn immunity lasts, so the frame above has to run first.
        ship->TakeHit(70);
        recorder.Listen(*ship, pickupEvents);
        ship->Subscribe(CoreDelegate::Function([this](const EventArgs* args) {
                            // A missing or different argument type makes the cast yield null and
                            // is recorded as "?", so a wrong event argument shows up in the
                            // compared lines.
                            auto* pickup = dynamic_cast<const PickupArgs*>(args);
                            recorder.lines.push_back("PickUp " +
                                                     (pickup ? TypeName(pickup->PickupType) : "?"));
                        }),
                        AgentEvent::PickUp);
        // Lines logged during start-up are dropped, so that tests can demand an empty log.
        Engine::Log::Clear();
    }
    // The fixture content root would otherwise stay in force for tests that run later in the same
    // process.
    void TearDown() override {
        AgentTest::TearDown();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    }

    // Reads through the ship, its mover and the level without checks, so it can be used only while
    // all three exist. Immunity is rounded to whole seconds: a counter of 1.98 prints 2, and one
    // resting just below 0 prints 0.
    std::string State() const {
        const Vitals v = ship->CurrentVitals();
        std::ostringstream text;
        text << "h" << v.Health() << "/" << v.FullHealth() << " s" << v.Shield() << "/" << v.FullShield()
             << " w" << ship->CurrentWeaponsUpgradeStage() << " v" << ship->CurrentVisualUpgradeStage()
             << " speed" << ship->PlayerMoverComp()->CurrentSpeed() << " immune"
             << static_cast<int>(ship->InvincibilityTimeCounter() + 0.5f) << " lives" << level->PlayerLives()
             << " score" << level->CurrentScore() << " coins" << level->CurrentCoins();
        return text.str();
    }

    // A pooled pickup with the given effects, taken out of the pool.
    Pickup& PooledPickup(const nlohmann::json& effects) {
        // The effects go in as template JSON, so reading the type names is tested too. The copy is
        // spawned by the name Bonus, and the result is used unchecked.
        nlohmann::json root = {{"name", "Bonus"},
                               {"components",
                                {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}},
                                 {{"type", "Pickup"}, {"poolLimit", 1}, {"pickupEffects", effects}}}}};
        auto prefab = std::make_shared<Engine::Prefab>(Engine::Prefab{"test/Bonus", "Bonus", root});
        const Engine::PrefabRef drops[] = {Engine::PrefabRef(prefab)};
        pool->PoolDrops("Fighter", drops);
        return *pool->Spawn("Bonus")->GetComponent<Pickup>();
    }

    Engine::Collider2D& ColliderOf(const std::string& name) {
        return *Find(name)->GetComponent<Engine::Collider2D>();
    }

    Player* ship = nullptr;
    Level* level = nullptr;
    PickupPool* pool = nullptr;
    EventRecorder recorder;
};

// The number after each slash is the full value, not the ceiling. Upgrades move it: a
// HealthUpgrade of 20 turns h80/100 into h80/120, below the ceiling of 150.
const std::string startState = "h80/100 s0/50 w1 v0 speed4 immune0 lives3 score0 coins0";

TEST_F(PickupTest, EachEffectTypeReachesItsOperationAndAnnouncesItself) {
    ASSERT_EQ(State(), startState);
    // Each row is read against startState. Heal 30 brings health from 80 to 100 and spills the
    // other 10 into the shield, while Health 30 stops at 100. A speed change of -2 would give 2,
    // is held at the base speed of 4 and is still announced; only a change of 0 raises no event of
    // its own.
    struct Case {
        PickupType type;
        int amount;
        std::string after;
        std::string event; // the type's own event, raised before OnPickUp; "" for none
    } cases[] = {
        {PickupType::Heal, 30, "h100/100 s10/50 w1 v0 speed4 immune0 lives3 score0 coins0", "Heal"},
        {PickupType::Health, 30, "h100/100 s0/50 w1 v0 speed4 immune0 lives3 score0 coins0", "HealHealth"},
        {PickupType::Shield, 30, "h80/100 s30/50 w1 v0 speed4 immune0 lives3 score0 coins0", "HealShield"},
        {PickupType::HealthUpgrade, 20, "h80/120 s0/50 w1 v0 speed4 immune0 lives3 score0 coins0",
         "HealthUpgrade"},
        {PickupType::ShieldUpgrade, 20, "h80/100 s0/70 w1 v0 speed4 immune0 lives3 score0 coins0",
         "ShieldUpgrade"},
        {PickupType::Invincibilty, 2, "h80/100 s0/50 w1 v0 speed4 immune2 lives3 score0 coins0",
         "InvincibilityPickup"},
        {PickupType::Lives, 1, "h80/100 s0/50 w1 v0 speed4 immune0 lives4 score0 coins0", "LivesPickup"},
        // At the level's maximum the count stays, but the pickup is still announced.
        {PickupType::Lives, 4, "h80/100 s0/50 w1 v0 speed4 immune0 lives5 score0 coins0", "LivesPickup"},
        {PickupType::Lives, -1, "h80/100 s0/50 w1 v0 speed4 immune0 lives2 score0 coins0", "LivesPickup"},
        {PickupType::WeaponUpgrade, 1, "h80/100 s0/50 w2 v0 speed4 immune0 lives3 score0 coins0",
         "WeaponsUpgrade"},
        {PickupType::WeaponUpgrade, -1, "h80/100 s0/50 w0 v0 speed4 immune0 lives3 score0 coins0",
         "WeaponsDowngrade"},
        {PickupType::WeaponUpgrade, -3, "h80/100 s0/50 w0 v0 speed4 immune0 lives3 score0 coins0",
         "WeaponsDowngrade"},
        {PickupType::VisualUpgrade, 1, "h80/100 s0/50 w1 v1 speed4 immune0 lives3 score0 coins0",
         "VisualUpgrade"},
        {PickupType::SpeedChange, 2, "h80/100 s0/50 w1 v0 speed6 immune0 lives3 score0 coins0",
         "SpeedChange"},
        {PickupType::SpeedChange, 0, startState, ""},
        // The mover keeps the speed within its own bounds, 4 to 7 here.
        {PickupType::SpeedChange, 5, "h80/100 s0/50 w1 v0 speed7 immune0 lives3 score0 coins0",
         "SpeedChange"},
        {PickupType::SpeedChange, -2, startState, "SpeedChange"},
        // The plain amount: no difficulty factor on pickups.
        {PickupType::Point, 100, "h80/100 s0/50 w1 v0 speed4 immune0 lives3 score100 coins0", "PointPickup"},
        {PickupType::Coin, 3, "h80/100 s0/50 w1 v0 speed4 immune0 lives3 score0 coins3", "CoinPickup"},
    };
    // Effects add up, so the world is rebuilt after each row; otherwise the 10 shield points from
    // the Heal row would show in the Health row's result.
    for (const Case& c : cases) {
        SCOPED_TRACE(TypeName(c.type) + " " + std::to_string(c.amount));
        Pickup& pickup = PooledPickup({{{"pickupType", TypeName(c.type)}, {"amount", c.amount}}});
        pickup.HitByPlayer(ColliderOf("Ship"));
        EXPECT_EQ(State(), c.after);
        Lines expected = {"PickUp " + TypeName(c.type)};
        if (!c.event.empty()) expected.insert(expected.begin(), c.event);
        EXPECT_EQ(recorder.TakeLines(), expected);
        EXPECT_EQ(Engine::Log::Lines(), Lines{});
        // Back to the starting point for the next case.
        SetUp();
    }
}

TEST_F(PickupTest, EffectsApplyInOrderEvenWhenTheyChangeNothing) {
    // Health takes 20 of the 100 and the shield fills up from the rest, so the pickup's own Heal
    // has nothing left to do. The event raised by this call is then thrown away.
    ship->Heal(100);
    recorder.TakeLines();
    Pickup& pickup =
        PooledPickup({{{"pickupType", "Heal"}, {"amount", 20}}, {{"pickupType", "Point"}, {"amount", 100}}});
    pickup.HitByPlayer(ColliderOf("Ship"));
    // No Heal line appears, since nothing was healed, yet PickUp is still raised for that effect
    // before the next one is applied.
    EXPECT_EQ(recorder.TakeLines(), (Lines{"PickUp Heal", "PointPickup", "PickUp Point"}));
    EXPECT_EQ(level->CurrentScore(), 100);
    EXPECT_FALSE(pickup.gameObject().activeSelf());
    EXPECT_TRUE(pool->IsQueued(pickup.gameObject()));
}

// ApplyEffect is static and called directly here, which bypasses HitByPlayer and its return to the
// pool; that is why the pickup is still active at the end.
TEST_F(PickupTest, AnUnknownTypeIsLoggedAndTheRestStillApply) {
    Pickup& pickup = PooledPickup({{{"pickupType", "Coin"}, {"amount", 1}}});
    // Content files name types, so only code can make an unknown one.
    const PickupEffect effects[] = {PickupEffect(static_cast<PickupType>(12), 5),
                                    PickupEffect(PickupType::Coin, 2)};
    for (const PickupEffect& effect : effects)
        Pickup::ApplyEffect(*ship, effect);
    EXPECT_EQ(Engine::Log::Lines(),
              Lines{"Pickup: Can't find an implementation for this type of pickup: 12"});
    EXPECT_EQ(level->CurrentCoins(), 2);
    EXPECT_EQ(State(), "h80/100 s0/50 w1 v0 speed4 immune0 lives3 score0 coins2");
    EXPECT_TRUE(pickup.gameObject().activeSelf());
}

TEST_F(PickupTest, OnlyThePlayersShipCollects) {
    Pickup& pickup = PooledPickup({{{"pickupType", "Point"}, {"amount", 100}}});
    // A ship component off the player layer (an enemy), and a munition.
    for (const char* other : {"Enemy", "Shot"}) {
        SCOPED_TRACE(other);
        // HitByPlayer needs a collider, and the Enemy was built without one; the Shot already has
        // its own.
        if (!Find(other)->GetComponent<Engine::Collider2D>())
            Find(other)->AddComponent<Engine::CircleCollider2D>();
        pickup.HitByPlayer(ColliderOf(other));
    }
    EXPECT_EQ(recorder.TakeLines(), Lines{});
    EXPECT_EQ(level->CurrentScore(), 0);
    EXPECT_TRUE(pickup.gameObject().activeSelf());
}

TEST_F(PickupTest, WithoutEffectsItOnlyGoesBackToThePool) {
    Pickup& pickup = PooledPickup(nlohmann::json::array());
    pickup.HitByPlayer(ColliderOf("Ship"));
    // No effects means no events at all, not even PickUp.
    EXPECT_EQ(recorder.TakeLines(), Lines{});
    EXPECT_EQ(State(), startState);
    EXPECT_TRUE(pool->IsQueued(pickup.gameObject()));
    // A collected copy does not pay out again before it is spawned anew.
    pickup.HitByPlayer(ColliderOf("Ship"));
    EXPECT_EQ(Engine::Log::Lines(), Lines{});
}

TEST_F(PickupTest, WithoutALevelOrAPoolTheEventsStillComeAndThePickupStays) {
    Pickup& pickup = PooledPickup({{{"pickupType", "Lives"}, {"amount", 1}},
                                   {{"pickupType", "Point"}, {"amount", 10}},
                                   {{"pickupType", "Coin"}, {"amount", 10}}});
    Engine::GameObject::Destroy(&Find("Level")->GetComponent<Level>()->gameObject());
    Engine::GameObject::Destroy(pool);
    Engine::Application::RunFrame(1 / 60.f);
    // Confirms that both singletons are gone before the hit. From here on State() cannot be used
    // because it reads the level, so the test looks at the event lines instead.
    ASSERT_EQ(Level::Instance(), nullptr);
    ASSERT_EQ(PickupPool::Instance(), nullptr);
    recorder.TakeLines();
    pickup.HitByPlayer(ColliderOf("Ship"));
    EXPECT_EQ(recorder.TakeLines(), (Lines{"LivesPickup", "PickUp Lives", "PointPickup", "PickUp Point",
                                           "CoinPickup", "PickUp Coin"}));
    EXPECT_TRUE(pickup.gameObject().activeSelf());
    EXPECT_EQ(Engine::Log::Lines(), Lines{});
}

TEST_F(PickupTest, TheShipCollectsThroughATriggerContact) {
    // Contacts between the two layers are switched on here, so the test does not rest on the layer
    // settings already in force.
    Engine::Physics2D::World().SetLayerCollision(ProjectLayers::Player, ProjectLayers::Pickups, true);
    const Engine::PrefabRef drops[] = {Engine::PrefabRef(Engine::Content::LoadTemplate("pickups/Medkit"))};
    pool->PoolDrops("Fighter", drops);
    Engine::GameObject* medkit = pool->Spawn("Medkit");
    ASSERT_NE(medkit, nullptr);
    ASSERT_EQ(medkit->Layer(), ProjectLayers::Pickups);
    // It drifts down from the origin onto the ship, 3 units below; the contact comes from the physics step.
    medkit->GetComponent<Engine::Rigidbody2D>()->velocity = {0, -6};
    // After 0.2 s at 6 units a second the medkit has fallen 1.2 units and is still 1.8 above the
    // ship's centre, so nothing may have happened yet. The further 0.3 s below complete the 3
    // units.
    RunSeconds(0.2f);
    EXPECT_TRUE(medkit->activeSelf());
    EXPECT_EQ(recorder.TakeLines(), Lines{});
    RunSeconds(0.3f);
    EXPECT_EQ(recorder.TakeLines(), (Lines{"Heal", "PickUp Heal", "PointPickup", "PickUp Point"}));
    // Health rises from 80 to 100 and the shield stays at 0, so the medkit heals exactly 20: any
    // more would have spilled into the shield.
    EXPECT_EQ(State(), "h100/100 s0/50 w1 v0 speed4 immune0 lives3 score100 coins0");
    EXPECT_FALSE(medkit->activeSelf());
    EXPECT_TRUE(pool->IsQueued(*medkit));
}

} // namespace
