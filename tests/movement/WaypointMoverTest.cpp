/*
 * Flies an object along lists of waypoints and checks where it is, which waypoint it heads for and
 * when it waits. A test spawns the mover by switching it off and on after the level has loaded,
 * which puts it on its first waypoint, then runs frames against the game clock. Timed positions
 * cover the mode that stops, the order of targets covers the looping modes, and a respawn has to
 * begin the route afresh. Routes that make no sense are rejected while the scene is built, with a
 * message that gives the place and the reason.
 */
#include "movement/WaypointMover.h"
#include "MovementScene.h"
#include "platform/content/ContentError.h"
#include "platform/time/Time.h"

#include <vector>

namespace Orvane::MovementTesting {
namespace {

class WaypointMoverTest : public MovementTest {
protected:
    // A waypoint enemy built with the level and then spawned (enabled once the level has loaded).
    WaypointMover& Spawned(const std::string& mover) {
        // The object is created at (9, 9), away from the routes used here, so finding it on the
        // first waypoint shows that the mover put it there.
        BuildLevel(
            R"({ "name": "Gunship", "position": [9, 9, 0], "components": [ { "type": "WaypointMover", )" +
            mover + " } ] }");
        Engine::GameObject* ship = RootNamed("Gunship");
        ship->SetActive(false);
        ship->SetActive(true);
        return *ship->GetComponent<WaypointMover>();
    }
    // The targets the mover flies to, in order, over `seconds`.
    static std::vector<int> TargetsOver(const WaypointMover& mover, double seconds) {
        // The list begins with the current target, which on a longer route is already 1, because
        // spawning places the mover on waypoint 0.
        std::vector<int> targets{mover.CurrentWaypointsIndex()};
        double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end) {
            Testing::RunFrames(1);
            if (mover.CurrentWaypointsIndex() == targets.back()) continue;
            // A change of target happens at the waypoint just reached.
            const Engine::Vector2 reached =
                mover.Waypoints()[static_cast<std::size_t>(targets.back())].Position;
            const Engine::Vector3 at = mover.transform().position();
            // A waypoint counts as reached within sqrt(0.1), about 0.316 units, so 0.35 allows for
            // that and a little rounding.
            EXPECT_LT((Engine::Vector2{at.x, at.y} - reached).Magnitude(), 0.35f)
                << "leaving " << targets.back();
            targets.push_back(mover.CurrentWaypointsIndex());
        }
        return targets;
    }
};

TEST_F(WaypointMoverTest, StopModeWaitsAtEachWaypointAndStaysAtTheLast) {
    WaypointMover& mover = Spawned(R"("speed": 6, "mode": "Stop", "waypoints": [
        { "Position": [0, 0], "WaitTime": 1 }, { "Position": [3, 0], "WaitTime": 0.5 },
        { "Position": [3, 3], "WaitTime": 2 } ])");
    // Reaching means coming within sqrt(0.1) of a waypoint, so corners are cut by up to a third of a unit.
    struct Sample {
        // Times count from the spawn. The first wait ends at 1 and the 3 units to B take under
        // half a second at speed 6, so B is reached near 1.45 and left near 1.95. C follows at
        // about 2.4, and its own wait of 2 is over well before the samples at 6 and 12, which show
        // that nothing happens after it.
        double time;
        Engine::Vector2 position;
        float tolerance;
    } timeline[] = {
        {0.0, {0, 0}, 1e-5f},      {0.5, {0, 0}, 1e-5f},   {0.95, {0, 0}, 1e-5f}, // the first wait
        {1.25, {1.5f, 0}, 0.2f},                                                  // on the way to B
        {1.6, {2.8f, 0}, 0.2f},    {1.8, {2.8f, 0}, 0.2f},                        // waiting at B
        {2.2, {2.9f, 1.5f}, 0.3f},                                                // on the way to C
        {3.0, {3, 3}, 0.35f},      {6.0, {3, 3}, 0.35f},   {12.0, {3, 3}, 0.35f}, // there for good
    };
    const double start = Engine::Time::time();
    Engine::Vector3 atB{};
    for (const Sample& s : timeline) {
        SCOPED_TRACE(s.time);
        // Runs only up to the sample's absolute time, so whatever one run overshoots is taken off
        // the next and errors do not add up over the table.
        Testing::RunSeconds(start + s.time - Engine::Time::time());
        Engine::Vector3 p = mover.transform().position();
        EXPECT_NEAR(p.x, s.position.x, s.tolerance);
        EXPECT_NEAR(p.y, s.position.y, s.tolerance);
        // An exact comparison works here because the value is the same literal as in the table.
        // The position is kept to prove that the mover does not creep between 1.6 and 1.8, which
        // the tolerance of 0.2 would hide.
        if (s.time == 1.6) atB = p;
        if (s.time == 1.8) {
            EXPECT_EQ(p, atB); // still while waiting
        }
    }
    EXPECT_EQ(mover.CurrentDirection, (Engine::Vector2{0, 0}));
    EXPECT_EQ(mover.CurrentMoverState(), MoverState::NotMoving);
}

TEST_F(WaypointMoverTest, LoopsVisitTheirRouteInOrder) {
    const char* square =
        R"("waypoints": [ { "Position": [0, 0] }, { "Position": [2, 0] }, { "Position": [2, 2] },
        { "Position": [0, 2] } ])";
    struct Case {
        const char* mode;
        int loopBackToPoint;
        // Route orders worked out by hand. In ContinueLoop the target after 3 is loopBackToPoint,
        // so with 1 the start is never visited again. In LoopBackAndForth it is where the way back
        // turns round: with 1 the mover swings between 1 and 3, and with 3 between the last two
        // points.
        std::vector<int> targets;
    } cases[] = {
        {"ContinueLoop", 0, {1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {"ContinueLoop", 1, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"LoopBackAndForth", 0, {1, 2, 3, 2, 1, 0, 1, 2, 3}},
        {"LoopBackAndForth", 1, {1, 2, 3, 2, 1, 2, 3, 2, 1}},
        {"LoopBackAndForth", 3, {1, 2, 3, 2, 3, 2, 3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.loopBackToPoint));
        WaypointMover& mover =
            Spawned(std::string(R"("speed": 8, "mode": ")") + c.mode + R"(", "loopBackToPoint": )" +
                    std::to_string(c.loopBackToPoint) + ", " + square);
        // At speed 8 a side of 2 units takes about a quarter of a second, so 6 seconds yield many
        // more targets than the nine compared.
        std::vector<int> targets = TargetsOver(mover, 6);
        // Cuts off the surplus. Taking the smaller size also means a list that is too short is not
        // padded with zeros, and so fails the comparison.
        targets.resize(std::min(targets.size(), c.targets.size()));
        EXPECT_EQ(targets, c.targets);
        Testing::ResetWorld();
    }
}

TEST_F(WaypointMoverTest, EachSpawnStartsTheRouteAgainAndAOnePointRouteHolds) {
    WaypointMover& mover = Spawned(R"("speed": 8, "mode": "ContinueLoop", "waypoints": [
        { "Position": [1, 1], "WaitTime": 0.5 }, { "Position": [4, 1] } ])");
    // Two seconds take the mover past its wait and on along the loop, so a respawn that kept the
    // old progress would be noticed.
    Testing::RunSeconds(2);
    Engine::GameObject& ship = mover.gameObject();
    ship.SetActive(false);
    ship.SetActive(true);
    EXPECT_EQ(mover.transform().position(), (Engine::Vector3{1, 1, 0}));
    EXPECT_EQ(mover.CurrentWaypointsIndex(), 1);
    EXPECT_TRUE(mover.IsMovingForward());
    Testing::RunSeconds(0.4);
    // 0.4 seconds is still inside the wait of 0.5, so the wait must have started again with the
    // spawn. A single step would break the exact comparison.
    EXPECT_EQ(mover.transform().position(), (Engine::Vector3{1, 1, 0}));
    Testing::ResetWorld();

    // A single waypoint: the mover is placed there and waits, with no route beyond it to run off.
    WaypointMover& post = Spawned(R"("speed": 3, "mode": "LoopBackAndForth", "waypoints": [
        { "Position": [2, -1], "WaitTime": 0.2 } ])");
    Testing::RunSeconds(2);
    EXPECT_EQ(post.transform().position(), (Engine::Vector3{2, -1, 0}));
    // There is no second waypoint to aim for, so the index has to stay at 0 even though the wait
    // ended long ago.
    EXPECT_EQ(post.CurrentWaypointsIndex(), 0);
}

using WaypointContent = Testing::WorldTest;

TEST_F(WaypointContent, BadRoutesAreRejectedWithTheirPlace) {
    struct Case {
        const char* fields;
        // A fragment of the expected message. Leaving the list out and giving an empty one lead to
        // the same reason, and with two waypoints the valid loop points are 0 and 1, so 2 is the
        // first one too high.
        const char* reason;
    } cases[] = {
        {R"("waypoints": [])", "at least one waypoint"},
        {R"("speed": 2)", "at least one waypoint"},
        {R"("loopBackToPoint": 2, "waypoints": [ { "Position": [0, 0] }, { "Position": [1, 0] } ])",
         "loopBackToPoint 2 is not a waypoint"},
        {R"("loopBackToPoint": -1, "waypoints": [ { "Position": [0, 0] } ])", "loopBackToPoint -1"},
        {R"("waypoints": [ { "Position": [0, 0], "WaitTime": -1 } ])", "WaitTime must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Testing::ResetWorld();
        const std::string scene = std::string(R"({ "objects": [ { "name": "Gunship", "components": [
            { "type": "WaypointMover", )") +
                                  c.fields + " } ] } ] }";
        try {
            // Reaching the line after this call means that the bad route was accepted, which fails
            // the row; the remaining rows still run.
            Engine::BuildScene(nlohmann::json::parse(scene), "route.json");
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("route.json: /objects/0/components/0"), std::string::npos)
                << e.what();
            // Place and reason are searched for separately, so the wording between them can change
            // without breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Orvane::MovementTesting
