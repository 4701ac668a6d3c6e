/*
 * Checks what happens when two agents' bodies touch, using a ship and a drone built from content
 * data. BuildPair makes both and attaches the recorders, Touch hands the contact to both sides,
 * and the tests then compare health and the recorded events. In a contact each side handles its
 * own damage, so one handler makes its owner take the hit and the other agent record dealing it.
 * Health starts at 10 on both sides, from which the expected numbers follow.
 */
#include "AgentTestSupport.h"

#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"

using namespace Orvane;
using AgentTests::EventRecorder;
using AgentTests::TestEnemy;
using Lines = std::vector<std::string>;

namespace {

class AgentCollidableTest : public AgentTests::AgentTest {
protected:
    // A ship and a drone, the ship vulnerable after its first frame.
    void BuildPair(bool shipTakes, float shipDamage, bool droneTakes, float droneDamage,
                   float coolDown = 0.5f) {
        Build({{{"name", "Ship"},
                {"layer", ProjectLayers::Player},
                {"components",
                 {{{"type", "Player"},
                   {"health", 10},
                   {"canTakeCollisions", shipTakes},
                   {"collisionDamage", shipDamage},
                   {"collisionCoolDownTime", coolDown}}}}},
               {{"name", "Drone"},
                {"layer", ProjectLayers::Enemies},
                {"components",
                 {{{"type", "TestEnemy"},
                   {"health", 10},
                   {"canTakeCollisions", droneTakes},
                   {"collisionDamage", droneDamage},
                   {"collisionCoolDownTime", coolDown}}}}}});
        ship = Find("Ship")->GetComponent<Player>();
        drone = Find("Drone")->GetComponent<TestEnemy>();
        // The ship must get past its opening frame first: while invincible it ignores bodies, and
        // the tests would see no damage.
        Engine::Application::RunFrame(1 / 60.f);
        ASSERT_FALSE(ship->IsInvincible());
        shipEvents.Listen(*ship, {AgentEvent::TakeCollision, AgentEvent::DealCollision});
        droneEvents.Listen(*drone, {AgentEvent::TakeCollision, AgentEvent::DealCollision});
    }
    // The contact as the collision world reports it: to both sides.
    void Touch() {
        Engine::Collision2D toShip{&drone->gameObject(), nullptr, nullptr};
        Engine::Collision2D toDrone{&ship->gameObject(), nullptr, nullptr};
        // The ship's handler runs first, which fixes the recorded order: the ship takes before it
        // deals, the drone deals before it takes.
        ship->OnCollisionEnter2D(toShip);
        drone->OnCollisionEnter2D(toDrone);
    }
    float ShipHealth() const { return ship->CurrentVitals().Health(); }
    float DroneHealth() const { return drone->CurrentVitals().Health(); }

    Player* ship = nullptr;
    TestEnemy* drone = nullptr;
    EventRecorder shipEvents;
    EventRecorder droneEvents;
};

TEST_F(AgentCollidableTest, OneTouchIsOneHitUntilTheCoolDownIsOver) {
    // Only the ship takes damage here, 2 per accepted touch; the second touch falls in the 0.5 s
    // cool-down, so 10 drops to 8 and not to 6.
    BuildPair(true, 0, false, 2);
    Touch();
    Touch();
    EXPECT_FLOAT_EQ(ShipHealth(), 8);
    EXPECT_EQ(shipEvents.TakeLines(), Lines{"TakeCollision"});
    EXPECT_EQ(droneEvents.TakeLines(), Lines{"DealCollision"});

    // 0.4 s is still inside the cool-down; the further 0.2 s below brings it to 0.6 s, past the
    // end.
    RunSeconds(0.4f);
    Touch();
    EXPECT_FLOAT_EQ(ShipHealth(), 8);
    EXPECT_FALSE(ship->CanTakeCollisions());

    RunSeconds(0.2f);
    EXPECT_TRUE(ship->CanTakeCollisions());
    Touch();
    EXPECT_FLOAT_EQ(ShipHealth(), 6);
    EXPECT_EQ(shipEvents.TakeLines(), Lines{"TakeCollision"});

    // Leaving play ends the cool-down; the next enabling restores the setting at once.
    ship->gameObject().SetActive(false);
    ship->gameObject().SetActive(true);
    EXPECT_TRUE(ship->CanTakeCollisions());
}

TEST_F(AgentCollidableTest, EachSideTakesBodyDamageByItsOwnSetting) {
    struct Case {
        const char* what;
        bool shipTakes;
        float shipDamage;
        bool droneTakes;
        float droneDamage;
        float shipAfter, droneAfter;
        Lines shipLines, droneLines;
    } cases[] = {
        {"both take",
         true,
         3,
         true,
         4,
         6,
         7,
         {"TakeCollision", "DealCollision"},
         {"DealCollision", "TakeCollision"}},
        {"ship immune to bodies still hurts", false, 3, true, 4, 10, 7, {"DealCollision"}, {"TakeCollision"}},
        {"drone immune to bodies still hurts",
         true,
         3,
         false,
         4,
         6,
         10,
         {"TakeCollision"},
         {"DealCollision"}},
        {"harmless drone", true, 3, true, 0, 10, 7, {"DealCollision"}, {"TakeCollision"}},
        {"neither deals damage", true, 0, true, 0, 10, 10, {}, {}},
    };
    // In the first case the drone's 4 takes the ship from 10 to 6 and the ship's 3 takes the drone
    // to 7. A damage of 0 leaves out the take and deal events as well as the loss of health.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case, as BuildPair finds its agents by name and a leftover pair would
        // share those names.
        Engine::Application::ResetWorld();
        shipEvents.lines.clear();
        droneEvents.lines.clear();
        BuildPair(c.shipTakes, c.shipDamage, c.droneTakes, c.droneDamage);
        Touch();
        EXPECT_FLOAT_EQ(ShipHealth(), c.shipAfter);
        EXPECT_FLOAT_EQ(DroneHealth(), c.droneAfter);
        EXPECT_EQ(shipEvents.lines, c.shipLines);
        EXPECT_EQ(droneEvents.lines, c.droneLines);
    }
}

TEST_F(AgentCollidableTest, BodyDamageCarriesEachSidesDifficultyFactor) {
    MultiplierData factors;
    factors.EnemiesCollisionDamageMultiplier = 1.5f;
    factors.PlayerCollisionDamageMultiplier = 0.5f;
    CurrentMultiplier::SetData(&factors);
    BuildPair(true, 4, true, 2);
    Touch();
    // The drone's 2 is scaled by the enemies' factor to 3, leaving 7; the ship's 4 is scaled by
    // the player's factor to 2, leaving 8.
    EXPECT_FLOAT_EQ(ShipHealth(), 10 - 2 * 1.5f);
    EXPECT_FLOAT_EQ(DroneHealth(), 10 - 4 * 0.5f);
}

TEST_F(AgentCollidableTest, BodiesAreIgnoredWhileInvincibleOrFromOtherLayers) {
    BuildPair(true, 0, false, 2);
    ship->SetIsInvincibleTrigger2(true);
    Touch();
    EXPECT_FLOAT_EQ(ShipHealth(), 10);
    EXPECT_TRUE(ship->CanTakeCollisions()); // no cool-down started
    ship->SetIsInvincibleTrigger2(false);

    // The ship is vulnerable again and in no cool-down, so the changed layer alone is what turns
    // this touch away.
    drone->gameObject().SetLayer(ProjectLayers::Pickups);
    Touch();
    EXPECT_FLOAT_EQ(ShipHealth(), 10);
    EXPECT_TRUE(shipEvents.lines.empty());
}

TEST_F(AgentCollidableTest, ABodyOnTheOpposingLayerWithoutAnAgentIsReported) {
    BuildPair(true, 0, false, 2);
    Build({{{"name", "Rock"}, {"layer", ProjectLayers::Enemies}}});
    // Cleared after building, so the exact comparison below sees just what the contact logs.
    Engine::Log::Clear();
    Engine::Collision2D rock{Find("Rock"), nullptr, nullptr};
    ship->OnCollisionEnter2D(rock);
    EXPECT_FLOAT_EQ(ShipHealth(), 10);
    EXPECT_EQ(
        Engine::Log::Lines(),
        Lines{
            "AgentCollidable: Did you assign an enemy/player layer to something which isn't an enemy/player, "
            "or did you forget to add an enemy or player component somewhere? Was unable to get thecomponent "
            "of an agentCollidable when was hit by what was supposed to be an agentCollidable."});
}

} // namespace
