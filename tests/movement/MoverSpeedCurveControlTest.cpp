/*
 * Checks a speed curve on its own, then as a component that scales the speed of the mover beside
 * it by the time since it was enabled. The scene tests count the start-up frame that BuildLevel
 * runs, because the curve's clock already moves in it.
 */
#include "movement/MoverSpeedCurveControl.h"
#include "MovementScene.h"
#include "movement/SimpleMover.h"

namespace Orvane::MovementTesting {
namespace {

class MoverSpeedCurveControlTest : public MovementTest {};

TEST(SpeedCurveTest, LinearBetweenKeysAndFlatBeyondThem) {
    SpeedCurve curve;
    curve.keys = {{0, 0.5f}, {1, 2}, {3, 1}};
    struct Case {
        float time, factor;
    } cases[] = {{-1, 0.5f}, {0, 0.5f}, {0.5f, 1.25f}, {1, 2}, {2, 1.5f}, {3, 1}, {10, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.factor, 1e-5f) << c.time;
    // A curve without keys gives factor 1, which leaves a speed unchanged.
    EXPECT_FLOAT_EQ(SpeedCurve{}.Evaluate(4), 1);
}

TEST_F(MoverSpeedCurveControlTest, CurveRestartsOnEveryEnable) {
    // Keys out of order on purpose: the loader sorts them.
    BuildLevel(R"({ "name": "Drone", "components": [
        { "type": "SimpleMover", "speed": 4 },
        { "type": "MoverSpeedCurveControl", "curve": { "keys": [ { "time": 1, "value": 2 },
                                                                 { "time": 0, "value": 0.5 } ] } } ] })");
    Engine::GameObject* drone = RootNamed("Drone");
    auto* mover = drone->GetComponent<SimpleMover>();
    Testing::RunSeconds(0.5);
    // Half a second and the start-up frame since the enabling: factor 0.5 + 1.5 x (0.5 + 1/60).
    EXPECT_NEAR(mover->CurrentSpeed(), 4 * (1.25f + 1.5f / 60), 0.01f);
    Testing::RunSeconds(1);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 8);

    drone->SetActive(false);
    // Time spent inactive must not count: the first frame afterwards expects about 2.1, while a
    // clock left running would give 8.
    Testing::RunSeconds(2);
    drone->SetActive(true);
    Testing::RunFrames(1);
    EXPECT_NEAR(mover->CurrentSpeed(), 4 * (0.5f + 1.5f / 60), 0.01f);
}

TEST_F(MoverSpeedCurveControlTest, WithoutAMoverItSaysSoOnCreation) {
    BuildLevel(R"({ "name": "Rock", "components": [ { "type": "MoverSpeedCurveControl" } ] })");
    // The extra frames show that the message is not repeated on each update.
    Testing::RunFrames(2);
    EXPECT_EQ(
        Testing::CountLogLines("MoverSpeedCurveControl: Cannot find a mover to control, please make sure to "
                               "apply mover speed curve control to game objects with a mover."),
        1);
}

} // namespace
} // namespace Orvane::MovementTesting
