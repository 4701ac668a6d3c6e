/*
 * Checks straight, diagonal and bending flight of SimpleMover and DirectionalMover. Each test
 * builds a level from JSON, steps it at 60 frames to the second, and reads either the transform or
 * the mover's CurrentDirection and BendAmount. The bend builds up while the object is active and
 * is dropped on deactivation, so the order of SetActive and RunFrames matters.
 */
#include "movement/SimpleMover.h"
#include "MovementScene.h"
#include "movement/DirectionalMover.h"

#include <cmath>

namespace Orvane::MovementTesting {
namespace {

class SimpleMoverTest : public MovementTest {};

TEST_F(SimpleMoverTest, StraightAndDiagonalFlightByMainDirection) {
    // The diagonal is added as a sideways part and the sum is normalised before the speed applies:
    // Up with 0.5 gives (0.5, 1) / 1.118 x 2 = (0.894, 1.789). With direction None a diagonal
    // alone moves nothing.
    struct Case {
        const char* component;
        Engine::Vector2 perSecond; // at speed 2
    } cases[] = {
        {R"("type": "SimpleMover", "InitialDirection": "Down")", {0, -2}},
        {R"("type": "SimpleMover", "InitialDirection": "Down", "diagonal": 1)", {1.41421356f, -1.41421356f}},
        {R"("type": "SimpleMover", "InitialDirection": "Left", "diagonal": -1)",
         {-1.41421356f, -1.41421356f}},
        {R"("type": "SimpleMover", "InitialDirection": "None", "diagonal": 1)", {0, 0}},
        {R"("type": "DirectionalMover", "initialDirection": "Up", "diagonal": 0.5)",
         {0.89442719f, 1.78885438f}},
        {R"("type": "DirectionalMover", "initialDirection": "Right")", {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The case text is spliced in after the speed field, so it must be bare fields without
        // braces.
        BuildLevel(
            std::string(R"({ "name": "Drone", "position": [0, 3, 0], "components": [ { "speed": 2, )") +
            c.component + " } ] }");
        Engine::GameObject* drone = RootNamed("Drone");
        Engine::Vector3 start = drone->transform.position();
        Testing::RunFrames(60);
        Engine::Vector3 end = drone->transform.position();
        EXPECT_NEAR(end.x - start.x, c.perSecond.x, 1e-3f);
        EXPECT_NEAR(end.y - start.y, c.perSecond.y, 1e-3f);
        // Every case names its object "Drone", so the last one has to go before RootNamed looks
        // again.
        Testing::ResetWorld();
    }
}

TEST_F(SimpleMoverTest, BendGrowsEverySecondAndARespawnStartsStraight) {
    BuildLevel(R"({ "name": "Drone", "position": [0, 5, 0], "components": [
        { "type": "SimpleMover", "speed": 2, "InitialDirection": "Down", "bend": 0.5 } ] })");
    Engine::GameObject* drone = RootNamed("Drone");
    auto* mover = drone->GetComponent<SimpleMover>();
    float previousSlope = 0;
    for (int second = 1; second <= 3; ++second) {
        Testing::RunFrames(60);
        // Sideways over down: the bend after `second` seconds.
        float slope = mover->CurrentDirection.x / -mover->CurrentDirection.y;
        // A bend of 0.5 per second gives slopes of about 0.5, 1 and 1.5.
        EXPECT_NEAR(slope, 0.5f * second, 0.01f);
        EXPECT_GT(slope, previousSlope);
        previousSlope = slope;
    }
    EXPECT_GT(drone->transform.position().x, 1.0f);

    drone->SetActive(false);
    EXPECT_FLOAT_EQ(mover->BendAmount(), 0);
    drone->SetActive(true);
    Testing::RunFrames(1);
    // One frame after the respawn the bend is back to a single step, 0.5/60, instead of going on
    // from 1.5.
    EXPECT_NEAR(mover->CurrentDirection.x, 0.5f / 60, 1e-4f);
    EXPECT_NEAR(mover->CurrentDirection.y, -1, 1e-4f);
}

TEST_F(SimpleMoverTest, DirectionalBendAlsoRestartsWhenDisabled) {
    BuildLevel(R"({ "name": "Mine", "components": [
        { "type": "DirectionalMover", "speed": 1, "initialDirection": "Left", "bend": -1 } ] })");
    Engine::GameObject* mine = RootNamed("Mine");
    auto* mover = mine->GetComponent<DirectionalMover>();
    Testing::RunFrames(60);
    EXPECT_NEAR(mover->BendAmount(), -1, 0.02f);
    EXPECT_NEAR(mover->CurrentDirection.y / -mover->CurrentDirection.x, -1, 0.02f); // bending down
    mine->SetActive(false);
    EXPECT_FLOAT_EQ(mover->BendAmount(), 0);
}

} // namespace
} // namespace Orvane::MovementTesting
