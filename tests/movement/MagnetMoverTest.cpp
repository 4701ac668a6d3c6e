/*
 * Checks when a coin switches from its drift to the pull of the ship, and how it moves in each
 * phase. The ship stays at the origin, so a coin's distance is the length of its own position and
 * its way to the ship is that position negated. The side-spawned variant is kept out of reach to
 * show its drift alone.
 */
#include "movement/MagnetMover.h"
#include "MovementScene.h"
#include "movement/MagnetMoverSideSpawnable.h"
#include "movement/TrackerPlayer.h"

namespace Orvane::MovementTesting {
namespace {

class MagnetMoverTest : public MovementTest {};

TEST_F(MagnetMoverTest, RadiusBoundaryCountsAsWithin) {
    struct Case {
        Engine::Vector3 at;
        bool within;
    } cases[] = {{{0, 2, 0}, true}, {{2, 0, 0}, true}, {{0, 2.01f, 0}, false}, {{-1.5f, 1.5f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        BuildLevel(R"({ "name": "Coin", "position": [)" + std::to_string(c.at.x) + ", " +
                   std::to_string(c.at.y) +
                   R"(, 0], "components": [
            { "type": "MagnetMover", "speed": 0, "magnetSpeed": 5, "magnetRadius": 2 } ] })");
        Engine::GameObject* coin = RootNamed("Coin");
        Testing::RunFrames(1);
        auto* mover = coin->GetComponent<MagnetMover>();
        EXPECT_EQ(mover->IsWithinMagnetRadius(), c.within);
        EXPECT_FLOAT_EQ(mover->CurrentSpeed(), c.within ? 5 : 0);
        Testing::ResetWorld();
    }
}

TEST_F(MagnetMoverTest, DriftsUntilWithinReachThenHeadsForTheShip) {
    BuildLevel(R"({ "name": "Coin", "position": [1, 4, 0], "components": [
        { "type": "MagnetMover", "speed": 1, "magnetSpeed": 4, "magnetRadius": 2.5 } ] })");
    Engine::GameObject* coin = RootNamed("Coin");
    auto* mover = coin->GetComponent<MagnetMover>();
    ASSERT_NE(mover->GetTracker(), nullptr); // added because the template has none
    EXPECT_NE(coin->GetComponent<TrackerPlayer>(), nullptr);
    // The coin is then near (1, 3), about 3.16 from the ship and still beyond the radius of 2.5.
    Testing::RunSeconds(1);
    EXPECT_NEAR(coin->transform.position().x, 1, 1e-5f);
    EXPECT_NEAR(mover->CurrentDirection.y, -1, 1e-5f);
    // The lower edge of the field ends the loop if the radius is never reached.
    while (!mover->IsWithinMagnetRadius() && coin->transform.position().y > -6)
        Testing::RunFrames(1);
    ASSERT_TRUE(mover->IsWithinMagnetRadius());
    Testing::RunFrames(1);
    Engine::Vector3 p = coin->transform.position();
    Engine::Vector2 toShip = Engine::Vector2{-p.x, -p.y}.Normalized();
    EXPECT_NEAR(Engine::Vector2::Dot(mover->CurrentDirection, toShip), 1, 1e-3f);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 4);
    // At speed 4 the remaining 2.5 units take under 0.7 seconds.
    Testing::RunSeconds(1);
    EXPECT_LT(Engine::Vector2(coin->transform.position().x, coin->transform.position().y).Magnitude(), 0.2f);
}

TEST_F(MagnetMoverTest, SideSpawnableDriftsAlongItsLaunchDirection) {
    BuildLevel(R"({ "name": "Coin", "position": [-3, 5, 0], "components": [
        { "type": "MagnetMoverSideSpawnable", "speed": 2, "magnetSpeed": 4, "magnetRadius": 1,
          "InitialDirection": "Right" } ] })");
    // With the frame run by BuildLevel this makes 60, one second at speed 2: x goes from -3 to -1.
    Testing::RunFrames(59);
    EXPECT_NEAR(RootNamed("Coin")->transform.position().x, -1, 0.05f);
    EXPECT_NEAR(RootNamed("Coin")->transform.position().y, 5, 1e-5f);
}

} // namespace
} // namespace Orvane::MovementTesting
