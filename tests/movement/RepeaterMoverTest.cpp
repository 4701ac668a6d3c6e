/*
 * Steps a RepeaterMover through simulated frames and judges it by the object's transform alone.
 * One test records backward jumps in x over seven seconds, the other measures one second of
 * diagonal flight.
 */
#include "movement/RepeaterMover.h"
#include "MovementScene.h"
#include "platform/time/Time.h"

namespace Orvane::MovementTesting {
namespace {

class RepeaterMoverTest : public MovementTest {};

TEST_F(RepeaterMoverTest, ReturnsToItsStartAboutEveryTwoSeconds) {
    BuildLevel(R"({ "name": "Cloud", "position": [1, 2, 3], "components": [
        { "type": "RepeaterMover", "speed": 2, "directionOption": "Right", "repeatDistance": 4 } ] })");
    Engine::GameObject* cloud = RootNamed("Cloud");
    std::vector<double> jumps;
    float previousX = cloud->transform.position().x;
    // At speed 2 a distance of 4 takes 2 s, so seven seconds hold jumps near 2, 4 and 6 s.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        Testing::RunFrames(1);
        Engine::Vector3 p = cloud->transform.position();
        // The object may pass its end point by one frame's step, 2/60, before it jumps back.
        EXPECT_LE(p.x, 1 + 4 + 2.0f / 60 + 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_FLOAT_EQ(p.z, 3);
        if (p.x < previousX) jumps.push_back(Engine::Time::time());
        previousX = p.x;
    }
    ASSERT_EQ(jumps.size(), 3u);
    for (std::size_t i = 1; i < jumps.size(); ++i)
        EXPECT_NEAR(jumps[i] - jumps[i - 1], 2.0, 2.0 / 60);
}

TEST_F(RepeaterMoverTest, DiagonalTravelsAtHalfUnitComponents) {
    BuildLevel(R"({ "name": "Cloud", "components": [
        { "type": "RepeaterMover", "speed": 2, "directionOption": "UpLeft", "repeatDistance": 10 } ] })");
    Engine::Vector3 start = RootNamed("Cloud")->transform.position();
    Testing::RunFrames(60);
    Engine::Vector3 p = RootNamed("Cloud")->transform.position();
    // Speed 2 times (-0.5, 0.5); a normalised diagonal would give about 1.414 on each axis.
    EXPECT_NEAR(p.x - start.x, -1, 1e-3f);
    EXPECT_NEAR(p.y - start.y, 1, 1e-3f);
}

} // namespace
} // namespace Orvane::MovementTesting
