/*
 * Covers how missile movers get their launch heading, bend it toward a target and scale their
 * speed. BuildMissile makes one missile of a given type, and a test then gives it an emit
 * direction and a firing rotation, which together set the heading. The variants differ in whom
 * they follow and in which shared speed factor applies to them. The last test flies the shipped
 * enemy missile template instead of a hand-built one.
 */
#include "MovementScene.h"
#include "level/MultiplierData.h"
#include "movement/MissileMoverFollowingPlayer.h"
#include "movement/MissileMoverFollowingRandomEnemy.h"
#include "movement/MissileMoverSideSpawnable.h"
#include "movement/TrackerRandomEnemy.h"
#include "platform/content/Instantiate.h"
#include "weapons/Missile.h"

#include <cmath>

namespace Orvane::MovementTesting {
namespace {

class MissileMoverTest : public MovementTest {
protected:
    // Returns the common base type, so one test can go through several variants by name. The
    // start-up frame has already run by then, before the caller sets any heading.
    MissileMover* BuildMissile(const char* type, float turnSpeed, Engine::Vector3 at) {
        BuildLevel(std::string(R"({ "name": "Missile", "position": [)") + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + R"(, 0], "components": [ { "type": ")" + type +
                   R"(", "speed": 6, "isFollowingDirection": true, "TurnSpeed": )" +
                   std::to_string(turnSpeed) + " } ] }");
        return RootNamed("Missile")->GetComponent<MissileMover>();
    }
};

TEST_F(MissileMoverTest, LaunchHeadingIsTheEmitDirectionTurnedByTheFiringRotation) {
    MissileMover* mover = BuildMissile("MissileMoverFollowingRandomEnemy", 0, {0, -3, 0});
    struct Case {
        Engine::Vector2 emit;
        float rotation;
        Engine::Vector2 heading;
    } cases[] = {{{0, 1}, 0, {0, 1}},
                 {{1, 0}, 90, {0, 1}},
                 {{0, 5}, -45, {0.70710678f, 0.70710678f}},
                 {{-1, 0}, 180, {1, 0}}};
    for (const Case& c : cases) {
        mover->SetEmitDirection(c.emit);
        mover->SetFiringRotation(c.rotation);
        EXPECT_NEAR(mover->CurrentDirection.x, c.heading.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(mover->CurrentDirection.y, c.heading.y, 1e-5f) << c.rotation;
    }
    // Taken from the last case: the angle belongs to the emit direction (-1, 0), not to the turned
    // heading, whose angle is 0.
    EXPECT_NEAR(mover->EmitAngle(), 180, 1e-4f);
}

TEST_F(MissileMoverTest, PlayerMissileFliesStraightUntilAnEnemyEntersPlay) {
    MissileMover* mover = BuildMissile("MissileMoverFollowingRandomEnemy", 40, {0, -3, 0});
    mover->SetEmitDirection({0, 1});
    // Up is 90 degrees, so the launch heading is 60 degrees, about (0.5, 0.87).
    mover->SetFiringRotation(-30);
    Engine::Vector2 launch = mover->CurrentDirection;
    Testing::RunFrames(20);
    EXPECT_NEAR(Engine::Vector2::Dot(mover->CurrentDirection, launch), 1, 1e-6f);
    // Drawn pointing up: the turn is the heading less 90.
    EXPECT_NEAR(std::remainder(mover->transform().rotation() - (60 - 90), 360.0f), 0, 1e-3f);

    MakeFoe({-4, 3, 0});
    Testing::RunFrames(2); // the tracker finds it, then the heading bends
    // Rounding can lift the dot product of two unit vectors slightly above 1, where acos gives
    // NaN; the cap prevents that.
    float turnedBy = std::acos(std::min(1.0f, Engine::Vector2::Dot(mover->CurrentDirection, launch)));
    EXPECT_GT(turnedBy, 0.01f);
    // Turning left from 60 degrees toward 90 raises y above its launch value of about 0.87.
    EXPECT_GT(mover->CurrentDirection.y, launch.y); // swinging left, toward the enemy
    // Its straight course leads away from the enemy; the homing one passes close by.
    float closest = 100;
    for (int frame = 0; frame < 120; ++frame) {
        Testing::RunFrames(1);
        Engine::Vector3 p = mover->transform().position();
        closest = std::min(closest, Engine::Vector2::Distance({p.x, p.y}, {-4, 3}));
    }
    EXPECT_LT(closest, 0.5f);
}

TEST_F(MissileMoverTest, TurnSpeedZeroNeverTurnsAndAFullStepSnaps) {
    struct Case {
        float turnSpeed;
        bool snaps;
    } cases[] = {{0, false}, {1200, true}, {5000, true}}; // 1200 x 0.05 x 1/60 = 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnSpeed);
        // An enemy missile launched sideways past the ship at the origin.
        MissileMover* mover = BuildMissile("MissileMoverFollowingPlayer", c.turnSpeed, {-2, 3, 0});
        mover->SetEmitDirection({1, 0});
        mover->SetFiringRotation(0);
        for (int frame = 0; frame < 5; ++frame) {
            Testing::RunFrames(1);
            if (c.snaps) {
                Engine::Vector3 p = mover->transform().position();
                // The heading is chosen before the frame's move, so the direction to the ship has
                // to be measured from where the missile stood then; the last displacement is taken
                // off to get back there.
                Engine::Vector2 before = Engine::Vector2{p.x, p.y} - mover->DisplacementInLastFrame;
                Engine::Vector2 toShip = (Engine::Vector2{} - before).Normalized();
                EXPECT_NEAR(Engine::Vector2::Dot(mover->CurrentDirection, toShip), 1, 1e-3f);
            } else {
                EXPECT_EQ(mover->CurrentDirection, (Engine::Vector2{1, 0}));
            }
        }
        Testing::ResetWorld();
    }
}

TEST_F(MissileMoverTest, SpeedFollowsTheFactorOfTheSideThatFired) {
    MultiplierData data;
    data.EnemiesMunitionSpeedMultiplier = 1.5f;
    // The three factors differ so that a wrong choice shows: 6 becomes 9, 12 or 18. The
    // side-spawned missile goes by the general enemy speed, not by the enemy munition speed.
    data.PlayerMunitionSpeedMultiplier = 2;
    data.EnemiesSpeedMultiplier = 3;
    struct Case {
        const char* type;
        float speed;
    } cases[] = {{"MissileMoverFollowingPlayer", 9},
                 {"MissileMoverFollowingRandomEnemy", 12},
                 {"MissileMoverSideSpawnable", 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MissileMover* mover = BuildMissile(c.type, 0, {0, 3, 0});
        // Set after the missile exists, so the speed must pick up the factor when it is read.
        CurrentMultiplier::SetData(&data);
        EXPECT_FLOAT_EQ(mover->CurrentSpeed(), c.speed);
        MultiplierData neutral;
        CurrentMultiplier::SetData(&neutral);
        Testing::ResetWorld();
    }
}

TEST_F(MissileMoverTest, SideSpawnedMissileFliesInFromItsSideUntilItFindsTheShip) {
    MissileMover* mover = BuildMissile("MissileMoverSideSpawnable", 30, {-3, 3, 0});
    auto* side = dynamic_cast<MissileMoverSideSpawnable*>(mover);
    // The start-up frame ran with the ship in play, so the ship is removed before the heading is
    // set; otherwise homing could bend it during the frames below.
    Level::Instance()->PlayerComp()->Eliminate(); // no ship in play
    side->SetInitialDirection(FourDirection::Right);
    Testing::RunFrames(10);
    EXPECT_EQ(mover->CurrentDirection, (Engine::Vector2{1, 0}));
    Testing::RunSeconds(1.5); // the ship is back
    // The missile flies along y = 3 and the ship comes back below it, so a negative y means that
    // it has begun to home.
    EXPECT_LT(mover->CurrentDirection.y, -0.1f);
}

TEST_F(MissileMoverTest, ShippedEnemyMissileSteersOntoTheShipAndGoesOnReaching) {
    BuildLevel(R"({ "name": "Enemy Pool", "components": [ { "type": "MunitionPoolEnemy" } ] })");
    // BuildLevel has to come first, since it sets the content root from which the template is
    // loaded.
    Engine::GameObject* clone = Engine::Instantiate(*Engine::Content::LoadTemplate("munitions/EnemyMissile"));
    ASSERT_NE(clone, nullptr);
    auto* missile = clone->GetComponent<Missile>();
    ASSERT_NE(clone->GetComponent<MissileMoverFollowingPlayer>(), nullptr);
    missile->Initialize({-3, 4, 0}, 0, {1, 0});
    Testing::RunSeconds(4);
    // An inactive clone is taken as the end of its flight, and no line starting with the missile's
    // log prefix may have appeared on the way.
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(Testing::CountLogLines("Missile:"), 0);
}

} // namespace
} // namespace Orvane::MovementTesting
