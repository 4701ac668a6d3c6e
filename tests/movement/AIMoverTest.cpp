/*
 * Runs an AIMover through its entry move, its wait and its sideways dodges, checking state,
 * position and target between frames. BuildDodger puts one mover above the ship, and the tests
 * keep that ship out of the mover's column or bring it in, to hold back or set off a dodge. Times
 * and tolerances follow from speed 6 and frames of 1/60 second, a step of 0.1. The last test
 * builds its own scenes, because it needs levels in which the player mover cannot be found.
 */
#include "movement/AIMover.h"
#include "MovementScene.h"

#include <cmath>

namespace Orvane::MovementTesting {
namespace {

class AIMoverTest : public MovementTest {
protected:
    // Enters from (0, 5) straight down by 3 and stops at (0, 2); the ship starts at the origin.
    AIMover* BuildDodger(const std::string& extraFields = "") {
        // extraFields is pasted in after the last field, so a non-empty value must begin with a
        // comma.
        BuildLevel(R"({ "name": "Dodger", "position": [0, 5, 0], "components": [
            { "type": "AIMover", "speed": 6, "InitialDirection": "Down", "firstMoveDistance": 3,
              "maneuverDistance": 2, "avgColliderWidth": 0.5, "timeBeforeManeuver": 0.5,
              "timeForNextManeuver": 1 )" +
                   extraFields + " } ] }");
        return RootNamed("Dodger")->GetComponent<AIMover>();
    }
    static Engine::Vector2 At(const AIMover* mover) {
        Engine::Vector3 p = mover->transform().position();
        return {p.x, p.y};
    }
};

TEST_F(AIMoverTest, EntersThenWaitsForAsLongAsThePlayerIsNotAligned) {
    AIMover* mover = BuildDodger();
    // The mover comes down at x = 0, so a ship at x = 3 is out of line with it.
    Ship().transform.SetPosition({3, 0, 0});
    Testing::RunSeconds(1);
    EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::Waiting);
    Engine::Vector2 stop = At(mover);
    EXPECT_NEAR(stop.x, 0, 1e-4f);
    // The tolerance leaves room for about three steps of 0.1 around the stop.
    EXPECT_NEAR(stop.y, 2, 0.32f);
    Testing::RunSeconds(20);
    EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::Waiting);
    EXPECT_EQ(At(mover), stop);
    EXPECT_EQ(mover->CurrentMoverState(), MoverState::NotMoving);
}

TEST_F(AIMoverTest, AlignedPlayerTriggersADelayedDodgeThatEndsInsideTheField) {
    AIMover* mover = BuildDodger();
    std::vector<ManeuverState> states;
    // Records each state once as it appears. The loop ends on the frame that first shows the
    // fourth state, so the delay timed below has only just begun; the 60 frame limit ends it if a
    // state never comes.
    for (int frame = 0; frame < 60 && states.size() < 4; ++frame) {
        Testing::RunFrames(1);
        if (states.empty() || states.back() != mover->CurrentManeuverState())
            states.push_back(mover->CurrentManeuverState());
    }
    ASSERT_EQ(states,
              (std::vector<ManeuverState>{ManeuverState::StartingMove, ManeuverState::Waiting,
                                          ManeuverState::TargetAhead, ManeuverState::SettingManeuverMove}));
    Engine::Vector2 before = At(mover);
    Testing::RunSeconds(0.45); // still inside timeBeforeManeuver
    EXPECT_EQ(At(mover), before);
    // This brings the total to 0.55 seconds, just past the delay of 0.5. The hop of 2 at speed 6
    // then takes about a third of a second, which the next 0.6 seconds cover.
    Testing::RunSeconds(0.1);
    EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::DoingManeuverMove);
    Testing::RunSeconds(0.6);
    EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::Waiting);
    // A ship standing still counts as not moving left: the dodge leans right.
    Engine::Vector2 hop = At(mover) - before;
    EXPECT_GT(hop.x, 0.5f);
    // A diagonal direction is (0.5, 0.5), not a unit vector, so a maneuverDistance of 2 gives (1,
    // 1), a hop of about 1.41. A hop with hardly any vertical part must measure 2.
    EXPECT_NEAR(hop.Magnitude(), std::fabs(hop.y) > 0.1f ? 1.41421356f : 2, 0.35f);
    EXPECT_TRUE((Engine::Rect{-4, -6, 8, 12}.Contains(At(mover))));
}

TEST_F(AIMoverTest, DodgeFollowsThePlayersMoveAcross) {
    AIMover* mover = BuildDodger();
    Ship().transform.SetPosition({3, 0, 0});
    Testing::RunSeconds(0.6);
    ASSERT_EQ(mover->CurrentManeuverState(), ManeuverState::Waiting);
    HoldAxis(Engine::NamedAxis::Horizontal, -1);
    // The ship sweeps left from x = 3 until the mover notices it. The limit at -3 ends the loop if
    // it never does.
    while (mover->CurrentManeuverState() == ManeuverState::Waiting && Ship().transform.position().x > -3)
        Testing::RunFrames(1);
    HoldAxis(Engine::NamedAxis::Horizontal, 0);
    Engine::Vector2 before = At(mover);
    // Covers the delay of 0.5 and the hop. A straight hop to the left gives about -2 and a
    // diagonal one about -1, so both pass the bound of -0.5.
    Testing::RunSeconds(1.5);
    EXPECT_LT(At(mover).x - before.x, -0.5f);
}

TEST_F(AIMoverTest, NoDodgeFitsSoItStandsStillAndRetriesEveryFrame) {
    // Mover field x in (-0.4, 0.4): every hop of 2 sideways leaves it.
    AIMover* mover =
        BuildDodger(R"(, "OffsetLeft": 0.45, "OffsetRight": 0.45, "OffsetTop": 0.1, "OffsetBottom": 0.2)");
    // Offsets are fractions of the play field: 0.45 of the width 8 is 3.6, which moves the sides
    // from -4 and 4 to -0.4 and 0.4. Top and bottom differ, so mixing them up would show: the
    // field runs from -3.6 to 4.8.
    Engine::Rect field = mover->MoverField();
    EXPECT_NEAR(field.xMin(), -0.4f, 1e-5f);
    EXPECT_NEAR(field.xMax(), 0.4f, 1e-5f);
    EXPECT_NEAR(field.yMin(), -6 + 12 * 0.2f, 1e-5f);
    EXPECT_NEAR(field.yMax(), -6 + 12 * 0.9f, 1e-5f);
    Testing::RunSeconds(1.5);
    ASSERT_EQ(mover->CurrentManeuverState(), ManeuverState::SettingManeuverMove);
    Engine::Vector2 stuck = At(mover);
    // A hop straight up or down from (0, 2) would end at y = 4 or 0, inside the field. Staying
    // stuck for 120 frames therefore also depends on every draw having a sideways part.
    for (int frame = 0; frame < 120; ++frame) {
        Testing::RunFrames(1);
        EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::SettingManeuverMove);
        EXPECT_EQ(At(mover), stuck);
    }
    // The target keeps the last rejected draw: a straight hop of 2 or a diagonal one of about 1.41.
    Engine::Vector2 lastTarget = mover->TargetPosition();
    float reach = (lastTarget - stuck).Magnitude();
    EXPECT_TRUE(std::fabs(reach - 2) < 1e-3f || std::fabs(reach - 1.41421356f) < 1e-3f) << reach;
    // In this state the target may lie outside the field, so it must not be read as a place the
    // mover will reach.
    EXPECT_FALSE(field.Contains(lastTarget));
}

TEST_F(AIMoverTest, EveryLifeFromThePoolStartsWithAFreshEntryMove) {
    AIMover* mover = BuildDodger();
    Testing::RunSeconds(3);
    EXPECT_NE(mover->CurrentManeuverState(), ManeuverState::StartingMove);
    Engine::GameObject& dodger = mover->gameObject();
    dodger.SetActive(false);
    // Moved while inactive, so the new place is set before the next life begins. The entry target
    // must be measured from it: (-2, 5) down by 3 is (-2, 2), not the old column x = 0.
    dodger.transform.SetPosition({-2, 5, 0});
    dodger.SetActive(true);
    Testing::RunFrames(1);
    EXPECT_EQ(mover->CurrentManeuverState(), ManeuverState::StartingMove);
    EXPECT_NEAR(mover->TargetPosition().x, -2, 1e-5f);
    EXPECT_NEAR(mover->TargetPosition().y, 2, 1e-5f);
}

TEST_F(AIMoverTest, MissingLevelOrPlayerIsReportedAndTheMoverWaitsForGood) {
    struct Case {
        const char* level;
        // Each case lets the search get one step further: no level, a level without a player, then
        // a player without a cached mover. The level texts end in a comma because the Dodger
        // object follows them.
        const char* startUpMessage;
    } cases[] = {
        {"", "AIMover: AIMover needs to find an instance of the level script in order to locate the player "
             "mover. "
             "AI mover was unable to find an instance of the level."},
        {R"({ "name": "Level", "components": [ { "type": "Level" } ] },)",
         "AIMover: AIMover needs to find an instance of the player comp to be able to coordinate the "
         "maneuver "
         "moves. It was unable to locate the player comp inside the instance of the level."},
        {R"({ "name": "Level", "components": [ { "type": "Level", "playerComp": { "template": "test/Ship" } } ] },)",
         "AIMover: AIMover was unable to find the player mover comp, something wrong went with caching the "
         "player "
         "mover comp inside the player script."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startUpMessage);
        Testing::ResetWorld();
        // BuildLevel is not used here, since it would add a level with a working ship.
        Testing::BuildScene(std::string(R"({ "objects": [ )") + c.level + R"(
            { "name": "Dodger", "position": [0, 5, 0], "components": [
              { "type": "AIMover", "speed": 6, "firstMoveDistance": 1 } ] } ] })");
        Testing::RunSeconds(1);
        EXPECT_EQ(Testing::CountLogLines(c.startUpMessage), 1);
        int waitingFrames =
            Testing::CountLogLines("AIMover: AIMover is dependent on the player mover to operate.");
        // The entry of 1 unit at speed 6 takes about 10 of the 60 frames, and the rest are spent
        // waiting.
        EXPECT_GT(waitingFrames, 30);
        Testing::RunFrames(10);
        // Counted against the earlier total, so exactly one line is due for each waiting frame.
        EXPECT_EQ(Testing::CountLogLines("AIMover: AIMover is dependent on the player mover to operate."),
                  waitingFrames + 10);
        EXPECT_EQ(RootNamed("Dodger")->GetComponent<AIMover>()->CurrentManeuverState(),
                  ManeuverState::Waiting);
    }
}

} // namespace
} // namespace Orvane::MovementTesting
