/*
 * Drives rotating and rolling components through whole frames of a small level and checks the
 * angles, positions and sprite bounds that result. Each test describes its objects as a JSON
 * fragment, lets BuildLevel create them, then alternates between changing an input (the ship's
 * position, a held axis, a field) and running frames. Expected values assume 60 frames a second,
 * so a speed in degrees per second divided by 60 gives the step per frame. Readings are mostly
 * compared with one taken just after the build, because building may already have run a frame.
 * References into a level are not used again once ResetWorld has been called.
 */
#include "MovementScene.h"
#include "backgrounds/Treadmill.h"
#include "movement/CircularRotator.h"
#include "movement/CurveMover.h"
#include "movement/FocusRotator.h"
#include "movement/Math2D.h"
#include "movement/MoverRotator.h"
#include "movement/PositionStablizier.h"
#include "movement/RollByLevelDirection.h"
#include "movement/RotationManager.h"
#include "movement/SimpleRotator.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <limits>

namespace Orvane::MovementTesting {
namespace {

// Gives the unsigned angle between two directions, from 0 to 180 degrees. The raw difference of
// two headings can pass 180 when they lie on either side of the wrap: 350 and 10 differ by 340,
// which folds to 360 - 340 = 20.
float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) {
    float d = std::fabs(Math2D::VectorToDegree(a) - Math2D::VectorToDegree(b));
    return d > 180 ? 360 - d : d;
}

// The player's ship is the target in these tests, so moving or eliminating it is how a test
// changes what the turret aims at.
class FocusRotatorTest : public MovementTest {
protected:
    // Builds a level with one turret and returns its rotator. Only x and y of the position reach
    // the scene, since z is written as a fixed 0.
    FocusRotator& Turret(Engine::Vector3 at, float turnSpeed) {
        BuildLevel(R"({ "name": "Turret", "position": [)" + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + R"(, 0], "components": [ { "type": "FocusRotator", "turnSpeed": )" +
                   std::to_string(turnSpeed) + " } ] }");
        return *RootNamed("Turret")->GetComponent<FocusRotator>();
    }
};

TEST_F(FocusRotatorTest, SnapsOntoAFirstTargetThenTurnsAtMostItsRateTowardsIt) {
    // The ship starts at the centre: from (3, 0) the turret looks straight left on its first frame.
    FocusRotator& turret = Turret({3, 0, 0}, 20);
    // The first frame takes no small step: the aim is already fully left, although the unturned
    // direction is down. The per-frame limit below therefore applies only to later changes of
    // target.
    EXPECT_NEAR(turret.CurrentDirection.x, -1, 1e-4f);
    EXPECT_NEAR(turret.CurrentDirection.y, 0, 1e-4f);

    // The ship jumps above the turret: a quarter turn, taken in small steps.
    Ship().transform.SetPosition({3, 4, 0});
    // With a turnSpeed of 20 this is 1/60, about 0.0167. Blending that share of the goal into a
    // unit direction adds a vector of length step to one of length 1 - step.
    const float step = 20 * 0.05f / 60; // of the way to the goal per frame
    // The largest angle such a blend can produce is the arcsine of the ratio of the two lengths:
    // 0.0167 / 0.9833 is about 0.0169, or 0.97 degrees. It bounds the turn whatever the angle to
    // the goal, so one limit serves the whole loop.
    const float maxTurn = std::asin(step / (1 - step)) * 57.29578f;
    // From (3, 0) the ship at (3, 4) is straight up, a quarter turn from the current aim to the
    // left.
    const Engine::Vector2 goal{0, 1};
    float before = AngleBetween(turret.CurrentDirection, goal);
    EXPECT_NEAR(before, 90, 1e-3f);
    for (int frame = 0; frame < 600; ++frame) {
        Engine::Vector2 last = turret.CurrentDirection;
        Testing::RunFrames(1);
        // Asserting here ends the test at the first bad frame, and the frame number says when it
        // happened. An expectation would report the same error for hundreds of frames.
        ASSERT_LE(AngleBetween(last, turret.CurrentDirection), maxTurn + 1e-3f) << frame;
        float now = AngleBetween(turret.CurrentDirection, goal);
        ASSERT_LE(now, before + 1e-4f) << frame; // never away from the target
        before = now;
        // The blend of two unit vectors is shorter than 1, so the direction has to be normalised
        // again each frame to keep this length.
        EXPECT_NEAR(turret.CurrentDirection.Magnitude(), 1, 1e-4f);
    }
    EXPECT_LT(before, 1.0f);
    // The artwork faces down (270) when unturned; the object is turned onto the aim.
    Testing::RunFrames(1);
    // The remainder drops whole turns, since a rotation and an aim may differ by 360 and still
    // look the same. With the aim up, 90 - 270 = -180, and a rotation of 180 matches it because
    // the difference of 360 folds to 0.
    EXPECT_NEAR(std::remainder(turret.transform().rotation() -
                                   (Math2D::VectorToDegree(turret.CurrentDirection) - 270),
                               360.0f),
                0, 1.0f);
}

TEST_F(FocusRotatorTest, WithoutATargetItTurnsBackToItsStartDirection) {
    // At 120 the blend is 120 * 0.05 / 60 = 0.1 a frame, six times that of the previous test. Near
    // the goal about nine tenths of the angle remain after each frame, so 60 frames suffice to
    // come within 2 degrees.
    FocusRotator& turret = Turret({3, 0, 0}, 120);
    EXPECT_EQ(turret.StartDirection(), (Engine::Vector2{0, -1}));
    // The turret has to be aiming well away from its start direction first, or the way back would
    // prove nothing. It looks left at the ship, about 90 degrees from down.
    ASSERT_GT(AngleBetween(turret.CurrentDirection, {0, -1}), 80);
    Level::Instance()->PlayerComp()->Eliminate();
    float before = AngleBetween(turret.CurrentDirection, {0, -1});
    for (int frame = 0; frame < 60; ++frame) { // before the ship is back
        Testing::RunFrames(1);
        float now = AngleBetween(turret.CurrentDirection, {0, -1});
        ASSERT_LE(now, before + 1e-4f);
        before = now;
    }
    EXPECT_LT(before, 2.0f);
}

TEST_F(FocusRotatorTest, ATargetOnTopOfTheTurretLeavesItsAimAlone) {
    // The ship starts at the centre, where this turret stands: no direction to aim along.
    FocusRotator& turret = Turret({0, 0, 0}, 20);
    Testing::RunFrames(30);
    // The offset to the target is the zero vector, which has no heading. The aim stays at the
    // start direction, down, and the object keeps its unturned rotation.
    EXPECT_NEAR(turret.CurrentDirection.x, 0, 1e-5f);
    EXPECT_NEAR(turret.CurrentDirection.y, -1, 1e-5f);
    EXPECT_NEAR(std::remainder(turret.transform().rotation(), 360.0f), 0, 1e-3f);
}

class RollTest : public MovementTest {
protected:
    // A steerable wing with a sprite, banking by the level's direction.
    RotationManager& Wing(const std::string& roll, const char* levelType = "VerticalScrolling2D") {
        BuildLevel(
            R"({ "name": "Wing", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/player_ship.json" },
            { "type": "PlayerMover", "speed": 1, "maxSpeed": 1 }, { "type": "RollByLevelDirection", )" +
                roll + " } ] }",
            levelType);
        return *RootNamed("Wing")->GetComponent<RotationManager>();
    }
    // Bounds are measured in the world, so a sprite banked about its long axis reports a smaller
    // width.
    static float Width() { return RootNamed("Wing")->GetComponent<Engine::SpriteRenderer>()->Bounds().width; }
};

TEST_F(RollTest, BanksUpToItsLimitAndShowsAsASquash) {
    RotationManager& manager = Wing(R"("rollSpeed": 90, "limitAngle": 30)");
    EXPECT_FLOAT_EQ(manager.ChangeInYRotation, 0);
    // Taken before any steering, as the reference for the squash and for the return to level.
    const float levelWidth = Width();
    ASSERT_GT(levelWidth, 0);

    HoldAxis(Engine::NamedAxis::Horizontal, 1);
    // At 90 / 60 = 1.5 degrees a frame the limit of 30 takes 20 frames, and the 21st leaves one to
    // spare. The next 60 frames show that the bank holds there instead of passing the limit.
    Testing::RunFrames(21); // 1.5 degrees a frame reach 30 within a third of a second
    EXPECT_FLOAT_EQ(manager.ChangeInYRotation, 30);
    Testing::RunFrames(60);
    EXPECT_FLOAT_EQ(manager.ChangeInYRotation, 30);
    // A flat sprite turned by 30 degrees about its long axis shows cos(30), about 0.866, of its
    // width.
    EXPECT_NEAR(Width(), levelWidth * std::cos(30 * Engine::Deg2Rad), 1e-3f);

    HoldAxis(Engine::NamedAxis::Horizontal, -1);
    // From 30 to -30 is 60 degrees, or 40 frames at 1.5 each, so the opposite limit is reached
    // with 20 frames left over.
    Testing::RunFrames(60);
    EXPECT_FLOAT_EQ(manager.ChangeInYRotation, -30);

    HoldAxis(Engine::NamedAxis::Horizontal, 0);
    Testing::RunFrames(60);
    // Levelling out goes in whole steps and may stop short of zero, so the bank is only required
    // to be under one step. At that size the squash is below 0.04 percent, which is why the width
    // can still be compared closely.
    EXPECT_LT(std::fabs(manager.ChangeInYRotation), 1.5f);
    EXPECT_NEAR(Width(), levelWidth, 1e-3f);
}

TEST_F(RollTest, LevelsOutByOneStepAFrameAndLeavesAResidueWithinAStep) {
    RotationManager& manager = Wing(R"("rollSpeed": 90, "limitAngle": 30)");
    struct Case {
        // With no axis held, one frame moves a bank by 1.5 towards level: 10 becomes 8.5 and -10
        // becomes -8.5. From 0.9, 0.05 and -0.05 nothing changes, while -0.9 + 1.5 gives 0.6. The
        // rows pin these exact results, so a change to the dead zone shows up here.
        float bank, after;
    } cases[] = {{10, 8.5f}, {-10, -8.5f}, {0.9f, 0.9f}, {0.05f, 0.05f}, {-0.05f, -0.05f}, {-0.9f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        // Writing the field sets the starting bank directly, which works because the next frame
        // continues from the value stored there.
        manager.ChangeInYRotation = c.bank;
        Testing::RunFrames(1);
        EXPECT_NEAR(manager.ChangeInYRotation, c.after, 1e-4f);
    }
}

TEST_F(RollTest, WithoutALimitItKeepsRollingAndInAHorizontalLevelItBanksOnX) {
    RotationManager& unlimited = Wing(R"("rollSpeed": 90, "limitAngle": 0)");
    // A limitAngle of 0 stands for no limit and is held as infinity, so a clamp against it has no
    // effect.
    EXPECT_TRUE(std::isinf(RootNamed("Wing")->GetComponent<RollByLevelDirection>()->LimitAngle()));
    HoldAxis(Engine::NamedAxis::Horizontal, 1);
    // 120 frames of 1.5 degrees make 180, far beyond the limits used elsewhere in these tests.
    Testing::RunFrames(120);
    EXPECT_GT(unlimited.ChangeInYRotation, 170);
    // The horizontal axis is released before the second scene, where only the vertical one is
    // meant to steer.
    HoldAxis(Engine::NamedAxis::Horizontal, 0);
    Testing::ResetWorld();

    RotationManager& sideways = Wing(R"("rollSpeed": 60, "limitAngle": 45)", "HorizontalScrolling2D");
    EXPECT_EQ(RootNamed("Wing")->GetComponent<RollByLevelDirection>()->RollAxis(), Axis::X);
    HoldAxis(Engine::NamedAxis::Vertical, -1);
    // At 60 / 60 = 1 degree a frame the limit of 45 is reached halfway through. The bank takes the
    // sign of the axis and goes to x alone, leaving y at 0.
    Testing::RunFrames(90);
    EXPECT_FLOAT_EQ(sideways.ChangeInXRotation, -45);
    EXPECT_FLOAT_EQ(sideways.ChangeInYRotation, 0);
    // The player's facing in a horizontal level.
    EXPECT_FLOAT_EQ(sideways.FacingAngle, 0);
}

TEST_F(RollTest, AHorizontalShipsTurnedArtworkSquashesAcrossItsWings) {
    // As the horizontal ships are built: the artwork, drawn nose up, turned to face right on a child.
    BuildLevel(R"({ "name": "Wing", "components": [ { "type": "PlayerMover", "speed": 1, "maxSpeed": 1 },
            { "type": "RollByLevelDirection", "rollSpeed": 90, "limitAngle": 60 } ],
        "children": [ { "name": "Body", "rotation": -90, "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/player_ship.json" } ] } ] })",
               "HorizontalScrolling2D");
    auto* body =
        RootNamed("Wing")->transform.Find("Body")->gameObject().GetComponent<Engine::SpriteRenderer>();
    // The level extents must be read before the axis is held, as both later comparisons are
    // relative to them.
    const Engine::Rect level = body->Bounds();
    HoldAxis(Engine::NamedAxis::Vertical, 1);
    // 60 degrees at 1.5 a frame take 40 frames, so the bank is at its limit when the bounds are
    // read again.
    Testing::RunFrames(60);
    const Engine::Rect banked = body->Bounds();
    // The wings span the world's y here: that extent halves at 60 degrees, the length stays.
    EXPECT_NEAR(banked.height, level.height * 0.5f, 1e-3f);
    EXPECT_NEAR(banked.width, level.width, 1e-3f);
}

TEST_F(RollTest, WithoutAMoverItSaysSo) {
    BuildLevel(R"({ "name": "Rock", "components": [ { "type": "RollByLevelDirection" } ] })");
    // Loading still succeeds without a mover: the component logs one line and no RotationManager
    // is added.
    EXPECT_EQ(
        Testing::CountLogLines("RollByDirection: you have added a roll by level direction component to an "
                               "object which doesn't have a mover."),
        1);
    EXPECT_EQ(RootNamed("Rock")->GetComponent<RotationManager>(), nullptr);
}

class SpinnersTest : public MovementTest {};

TEST_F(SpinnersTest, ConstantSpinsAndDrift) {
    BuildLevel(R"({ "name": "Spinner", "position": [1, 2, 0], "components": [
            { "type": "SimpleRotator", "xRotationSpeed": 30, "zRotationSpeed": 90 } ] },
        { "name": "Wheel", "position": [-1, 0, 0], "components": [ { "type": "CircularRotator", "turnSpeed": -45 } ] })");
    Engine::GameObject* spinner = RootNamed("Spinner");
    Engine::GameObject* wheel = RootNamed("Wheel");
    const float spinnerStart = spinner->transform.rotation(), wheelStart = wheel->transform.rotation();
    Testing::RunFrames(60);
    // Sixty frames are one second, so the change in rotation equals the configured speed, sign
    // included.
    EXPECT_NEAR(spinner->transform.rotation() - spinnerStart, 90, 1e-2f);
    EXPECT_NEAR(spinner->transform.localTilt.x, 30, 1.0f);
    EXPECT_NEAR(wheel->transform.rotation() - wheelStart, -45, 1e-2f);
    // Positions are compared exactly because these two components only turn their object and must
    // not move it at all.
    EXPECT_EQ(wheel->transform.position(), (Engine::Vector3{-1, 0, 0}));
    EXPECT_EQ(spinner->transform.position(), (Engine::Vector3{1, 2, 0}));

    struct Case {
        const char* side;
        // The drift points away from the named side, so a rock that spawns at the top moves down.
        Engine::Vector2 perSecond;
    } drifts[] = {{"Top", {0, -2}}, {"Bottom", {0, 2}}, {"Left", {2, 0}}, {"Right", {-2, 0}}};
    for (const Case& c : drifts) {
        SCOPED_TRACE(c.side);
        // Clears the previous level first, so that RootNamed can only find the rock of the current
        // row.
        Testing::ResetWorld();
        BuildLevel(
            std::string(R"({ "name": "Rock", "components": [ { "type": "MoverRotator", "SpawnSide": ")") +
            c.side + R"(", "Speed": 2, "ZRotationSpeed": 180 } ] })");
        Engine::GameObject* rock = RootNamed("Rock");
        Engine::Vector3 start = rock->transform.position();
        Testing::RunFrames(60);
        Engine::Vector3 end = rock->transform.position();
        EXPECT_NEAR(end.x - start.x, c.perSecond.x, 1e-3f);
        EXPECT_NEAR(end.y - start.y, c.perSecond.y, 1e-3f);
        // Half a turn may read as 180 or -180, hence the absolute value. The rotation is not
        // measured from a start reading here, and the tolerance of 3.1 covers one extra frame of
        // 180 / 60 = 3 degrees.
        EXPECT_NEAR(std::fabs(std::remainder(rock->transform.rotation(), 360.0f)), 180, 3.1f);
    }
}

TEST_F(SpinnersTest, TheTreadmillFactorScalesDriftAndCurveFlight) {
    BuildLevel(R"({ "name": "Ground", "components": [ { "type": "Treadmill" } ] },
        { "name": "Rock", "position": [0, 4, 0], "components": [ { "type": "MoverRotator", "SpawnSide": "Top",
            "Speed": 2 } ] },
        { "name": "Flyer", "components": [ { "type": "CurveMover", "speed": 2,
            "CurvePath": { "ControlPoints": [[0, 0], [10, 0], [20, 0], [30, 0]] } } ] })");
    ASSERT_NE(Treadmill::Instance(), nullptr);
    Treadmill::Instance()->ChangeSpeedMultiplier(1.5f);
    Engine::GameObject* rock = RootNamed("Rock");
    auto* flyer = RootNamed("Flyer")->GetComponent<CurveMover>();
    const float rockStart = rock->transform.position().y, flown = flyer->DistanceTraveled();
    Testing::RunFrames(60);
    EXPECT_NEAR(rock->transform.position().y - rockStart, -3, 1e-3f);
    EXPECT_NEAR(flyer->DistanceTraveled() - flown, 3, 1e-3f);
}

TEST_F(SpinnersTest, StabilisedChildrenIgnoreTheirParent) {
    BuildLevel(R"({ "name": "Carrier", "position": [0, 2, 0], "components": [
            { "type": "DirectionalMover", "speed": 3, "initialDirection": "Right" },
            { "type": "CircularRotator", "turnSpeed": 90 } ],
        "children": [
            { "name": "Light", "position": [0, 1, 0], "components": [ { "type": "RotationStabilizer" } ] },
            { "name": "Beacon", "position": [1, 0, 0], "components": [ { "type": "PositionStablizier" } ] } ] })");
    Engine::GameObject* carrier = RootNamed("Carrier");
    Engine::Transform* light = carrier->transform.Find("Light");
    Engine::Transform* beacon = carrier->transform.Find("Beacon");
    // The beacon's first reading stands in for the place it should hold. Its parent then moves
    // about 3 units and turns a quarter, either of which would carry an ordinary child away.
    const Engine::Vector3 beaconFirst = beacon->position();
    Testing::RunFrames(60);
    EXPECT_NEAR(std::remainder(light->rotation(), 360.0f), 0, 1e-3f);
    EXPECT_GT(carrier->transform.position().x, 2.5f);
    EXPECT_NEAR(std::remainder(carrier->transform.rotation(), 360.0f), 90, 2.0f); // and the level's frame
    EXPECT_NEAR(beacon->position().x, beaconFirst.x, 0.06f); // where it was on its first active frame
    EXPECT_NEAR(beacon->position().y, beaconFirst.y, 0.06f);
    auto* stabiliser = beacon->gameObject().GetComponent<PositionStablizier>();
    EXPECT_TRUE(stabiliser->IsStablized());
    // Deactivating ends the hold and puts the beacon back at its place of creation: the carrier's
    // (0, 2) plus the local offset (1, 0) gives (1, 2), even though the carrier has since moved
    // on.
    beacon->gameObject().SetActive(false);
    EXPECT_NEAR(beacon->position().x, 1, 1e-4f); // its place of creation
    EXPECT_NEAR(beacon->position().y, 2, 1e-4f);
    EXPECT_FALSE(stabiliser->IsStablized());
}

} // namespace
} // namespace Orvane::MovementTesting
