/*
 * Runs small scenes frame by frame and checks when weapons fire, in which directions, and what
 * sounds or log lines a shot causes. The fixture builds a level from JSON, and FireEveryFrame
 * requests shots for a span of time and returns the times at which OnFire was raised, which the
 * tests compare with the intervals they expect. Direction tests fire once and read the velocities
 * of the active munitions in the player pool. The scene must be built before a weapon is looked
 * up, and tests that build it twice reset the world first.
 */
#include "agents/Player.h"
#include "core/EventArgs.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "movement/Math2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"
#include "support/TestWorld.h"
#include "weapons/Bullet.h"
#include "weapons/TestEnemy.h"
#include "weapons/WeaponMunitionEnemy.h"
#include "weapons/WeaponMunitionPlayer.h"
#include "weapons/WeaponRateController.h"

#include <algorithm>

#include <cmath>

namespace Orvane {
namespace {

using Testing::RunFrames;
using Testing::RunSeconds;

// A level with the test ship (two staged weapons) and the player munition pool, past its start-up.
class WeaponTest : public Testing::WorldTest {
protected:
    // The extra text is spliced in behind the last object of the array, so it must be empty or
    // start with a comma. It adds scene objects next to the level, the field and the player pool.
    void BuildLevel(const std::string& extra = "") {
        Testing::BuildScene(R"({ "objects": [
          { "name": "Level", "components": [ { "type": "Level", "playerLives": 2,
              "playerComp": { "template": "weapons/Gunner" } } ] },
          { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-5, -8, 10, 16] } ] },
          { "name": "Player Pool", "components": [ { "type": "MunitionPoolPlayer" } ] })" +
                            extra + "] }");
        RunFrames(1);
        // A fatal assertion leaves only the function it stands in, so on failure the calling test
        // still runs its next line.
        ASSERT_TRUE(Level::IsFinishedLoading());
    }
    // The slot must hold a player munition weapon, because the cast is not checked at run time.
    // Inside the fixture this method hides the class of the same name, which is why other places
    // write Orvane::Weapon.
    WeaponMunitionPlayer& Weapon(int slot) {
        return *static_cast<WeaponMunitionPlayer*>(
            Level::Instance()->PlayerComp()->MunitionWeapons()[slot].Get());
    }
    // Asks every frame for `seconds` and returns the game times of the shots.
    std::vector<double> FireEveryFrame(Orvane::Weapon& weapon, double seconds) {
        RaiseCounter shots;
        weapon.OnFire.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&shots));
        // Rounding keeps short spans exact: 1 / 60.0 gives one frame and 0.1 gives six, where
        // truncation could lose a frame to floating-point error.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            weapon.FireWhenPossible({0, 1});
            weapon.FireWhenPossible({0, 1}); // a second request in the same frame never fires
        }
        // The counter lives on this stack frame, so its binding has to go before the return, or
        // the weapon's next shot would call into a dead object.
        weapon.OnFire.Unsubscribe(CoreDelegate::Bind<&RaiseCounter::On>(&shots));
        return shots.times;
    }
    static void ExpectGaps(const std::vector<double>& times, double interval) {
        // With no shots or just one there is no gap to compare and the check passes, so callers
        // test the number of shots separately.
        for (std::size_t i = 1; i < times.size(); ++i) {
            double gap = times[i] - times[i - 1];
            EXPECT_GT(gap, interval - 1e-6) << "shot " << i;
            // A shot can only happen on a frame, so it may come up to one 60 Hz frame after its
            // interval ends, but not before the interval ends.
            EXPECT_LT(gap, interval + 1 / 60.0 + 1e-6) << "shot " << i;
        }
    }
    void TearDown() override {
        // The multiplier data is set through a static call and is not tied to one fixture object,
        // so it is cleared here to keep it from reaching the next test.
        CurrentMultiplier::SetData(nullptr);
        Testing::WorldTest::TearDown();
    }
};

TEST_F(WeaponTest, CadenceCountsFromEachShotUnderTheRateMultiplier) {
    BuildLevel();
    struct Case {
        float multiplier;
        int shotsInTwoSeconds;
        // The counts follow from whole frames. At multiplier 2 the interval of 0.125 s is 7.5
        // frames, so each gap becomes 8 frames and 120 frames hold 15 shots; a fixed time grid
        // would give 16. Multiplier 0 expects no shots, so its interval is not used.
        double interval;
    } cases[] = {{1, 8, 0.25}, {2, 15, 0.125}, {0.5f, 4, 0.5}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("multiplier " + std::to_string(c.multiplier));
        WeaponMunitionPlayer& weapon = Weapon(0); // rate 4
        weapon.SetRateControlMultiplier(c.multiplier);
        std::vector<double> times = FireEveryFrame(weapon, 2.0);
        EXPECT_EQ(static_cast<int>(times.size()), c.shotsInTwoSeconds);
        ExpectGaps(times, c.interval);
    }
}

TEST_F(WeaponTest, SilencedWeaponFiresOnTheNextRequestOnceItsMultiplierReturns) {
    BuildLevel();
    WeaponMunitionPlayer& weapon = Weapon(0);
    weapon.SetRateControlMultiplier(1);
    EXPECT_EQ(FireEveryFrame(weapon, 1 / 60.0).size(), 1u);
    weapon.SetRateControlMultiplier(0);
    EXPECT_TRUE(FireEveryFrame(weapon, 0.1).empty());
    // Well inside the interval that the last shot started, yet the new factor frees the next shot.
    weapon.SetRateControlMultiplier(2);
    // This request comes about 7 frames, or 0.117 s, after the first shot. That is short of 0.25 s
    // at factor 1 and of 0.125 s at factor 2, so the shot shows that the change of multiplier
    // released the weapon, not that an interval ran out.
    EXPECT_EQ(FireEveryFrame(weapon, 1 / 60.0).size(), 1u);
}

TEST_F(WeaponTest, RateScheduleSilencesItsZeroEntriesLoopedOrNot) {
    for (bool looped : {true, false}) {
        SCOPED_TRACE(looped ? "looped" : "once");
        Testing::ResetWorld();
        BuildLevel(std::string(R"(, { "name": "Scheduled", "components": [
            { "type": "WeaponMunitionPlayer", "stages": [ { "Rate": 4, "MunitionTemplate": { "template": "weapons/Bolt" } } ] },
            { "type": "WeaponRateController", "isLooped": )") +
                   (looped ? "true" : "false") + R"(, "timedRates": [
                { "duration": 2, "rateMultplier": 1 }, { "duration": 1, "rateMultplier": 0 } ] } ] })");
        auto* scheduled = Testing::RootNamed("Scheduled")->GetComponent<WeaponMunitionPlayer>();
        // Five seconds cover the firing entry, the silent entry and, when looped, the firing entry
        // once more.
        std::vector<double> times = FireEveryFrame(*scheduled, 5.0);
        // Each shot is counted by its absolute game time: before 2 s, from 2 s up to 3 s, or from
        // 3 s on. Rate 4 gives about 8 shots in two seconds, and the bound of 7 leaves room for
        // where the frames fall.
        int first = 0, silent = 0, after = 0;
        // The schedule started with the scene, at time 0.
        for (double t : times)
            (t < 2.0 ? first : t < 3.0 ? silent : after)++;
        EXPECT_GE(first, 7);
        EXPECT_EQ(silent, 0);
        if (looped)
            EXPECT_GE(after, 7); // the next two seconds fire again
        else
            EXPECT_EQ(after, 0);
    }
}

TEST_F(WeaponTest, FiringSoundPlaysAtMostOncePerCoolDown) {
    static int plays = 0;
    // A static counter can be used by the lambda without a capture, but it keeps its value if the
    // test is repeated in one process, so it starts again from zero here.
    plays = 0;
    Orvane::Weapon::SetFiringSoundPlayer([](const std::string&, float) { ++plays; });
    BuildLevel(R"(, { "name": "Rapid", "components": [
        { "type": "WeaponMunitionPlayer", "stages": [ { "Rate": 10, "MunitionTemplate": { "template": "weapons/Bolt" },
          "FiringSFX": { "clip": "sounds/PlayerShot" }, "FiringSfxCoolDownTime": 1 } ] } ] },
      { "name": "Every Shot", "components": [
        { "type": "WeaponMunitionPlayer", "stages": [ { "Rate": 10, "MunitionTemplate": { "template": "weapons/Bolt" },
          "FiringSFX": { "clip": "sounds/PlayerShot" } } ] } ] })");
    auto* rapid = Testing::RootNamed("Rapid")->GetComponent<WeaponMunitionPlayer>();
    auto* every = Testing::RootNamed("Every Shot")->GetComponent<WeaponMunitionPlayer>();
    std::vector<double> shots = FireEveryFrame(*rapid, 3.0);
    // Rate 10 means a shot every 6 frames, about 30 in total; even gaps of 7 frames would still
    // leave more than 25.
    EXPECT_GE(shots.size(), 25u);
    // With a cool-down of one second, the sound plays on the first shot and again about one and
    // two seconds later, while the shots between stay silent.
    EXPECT_EQ(plays, 3);
    plays = 0;
    shots = FireEveryFrame(*every, 1.0);
    EXPECT_EQ(plays, static_cast<int>(shots.size()));
}

TEST_F(WeaponTest, StageIndexMovesOnlyWithinTheStagesAndKeepsTheCadence) {
    BuildLevel();
    WeaponMunitionPlayer& weapon = Weapon(0);
    RaiseCounter changes;
    weapon.OnStageChanged.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&changes));
    // 3 and -1 lie outside the stages and 0 is already the current stage, so none of them may
    // change the index or raise the event.
    for (int ignored : {3, -1, 0}) {
        weapon.SetStageIndex(ignored);
        EXPECT_EQ(weapon.StageIndex(), 0);
    }
    EXPECT_EQ(changes.Count(), 0);

    ASSERT_EQ(FireEveryFrame(weapon, 1 / 60.0).size(), 1u);
    double next = weapon.FiringTime();
    weapon.SetStageIndex(2);
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_FLOAT_EQ(weapon.Rate(), 2);
    EXPECT_EQ(weapon.BulletsNumber, 5);
    EXPECT_DOUBLE_EQ(weapon.FiringTime(), next); // still the interval of rate 4 that the last shot started
    std::vector<double> times = FireEveryFrame(weapon, 0.3);
    // The span is 18 frames and the old interval of 0.25 s ends within it. Had the stage change
    // restarted the wait at rate 2, the shot would be due only after 0.5 s and this list would be
    // empty.
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GT(times[0], next);
    EXPECT_LT(times[0], next + 1 / 60.0 + 1e-6);
}

// The fan's directions, in firing order.
TEST(SpreadTest, FanRunsClockwiseToCounterClockwiseEdgeInEqualSteps) {
    // Three shots over 30 degrees around 90 are 15 apart and start at 75. Five over 40 around 0
    // start at -20, written as 340. A count of 1 or 0 has no step to divide the arc into, so the
    // aimed direction itself is expected.
    struct Case {
        Engine::Vector2 direction;
        int count;
        float arc;
        std::vector<float> angles;
    } cases[] = {
        {{0, 1}, 3, 30, {75, 90, 105}}, {{0, 1}, 2, 0, {90, 90}}, {{1, 0}, 5, 40, {340, 350, 0, 10, 20}},
        {{0, -1}, 1, 90, {270}},        {{0, -1}, 0, 90, {270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " over " + std::to_string(c.arc));
        // The loop follows the expected angles and not the count, so the case with count 0 still
        // checks shot 0.
        for (int i = 0; i < static_cast<int>(c.angles.size()); ++i) {
            Engine::Vector2 d = WeaponMunition::SpreadDirection(c.direction, i, c.count, c.arc);
            // Comparing vectors avoids the jump between 360 and 0 degrees.
            Engine::Vector2 expected = Math2D::DegreeToVector2(c.angles[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(d.x, expected.x, 1e-5f) << "shot " << i;
            EXPECT_NEAR(d.y, expected.y, 1e-5f) << "shot " << i;
        }
    }
}

// Flight angles of the munitions one shot put into play.
std::vector<float> ActiveFlightAngles() {
    std::vector<float> angles;
    // The level must already be built, since the pool instance is used unchecked. Angles come back
    // in hierarchy order, which need not be firing order.
    MunitionPoolPlayer* pool = MunitionPoolPlayer::Instance();
    for (const auto& child : pool->PoolHierarchy()->Children()) {
        if (!child->activeSelf()) continue;
        Engine::Vector2 v = child->GetComponent<Engine::Rigidbody2D>()->velocity;
        angles.push_back(Math2D::VectorToDegree(v));
    }
    return angles;
}

// Gives the smaller angle between two directions, from 0 to 180 degrees, across the wrap: 350 and
// 10 differ by 340, which becomes 20.
float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

TEST_F(WeaponTest, ScatterTurnsEachShotIndependentlyWithinItsBound) {
    struct Case {
        float scatter;
        float weaponRotation;
    } cases[] = {{0, 0}, {10, 0}, {10, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scatter " + std::to_string(c.scatter) + " rotation " +
                     std::to_string(c.weaponRotation));
        Testing::ResetWorld();
        BuildLevel(R"(, { "name": "Fan", "rotation": )" + std::to_string(c.weaponRotation) +
                   R"(, "components": [
            { "type": "WeaponMunitionPlayer", "stages": [ { "Rate": 1, "MunitionTemplate": { "template": "weapons/Bolt" },
              "BulletsNumber": 5, "ArcAngleSpread": 60, "ScatterAngle": )" +
                   std::to_string(c.scatter) + " } ] } ] }");
        auto* fan = Testing::RootNamed("Fan")->GetComponent<WeaponMunitionPlayer>();
        fan->FireWhenPossible({0, 1});
        std::vector<float> angles = ActiveFlightAngles();
        ASSERT_EQ(angles.size(), 5u);
        // Neighbouring rays are 15 degrees apart, so a scatter of 10 can swap two of them. Sorting
        // is still sound: if each ray is within 10 of its own slot, the sorted angles are too. All
        // angles stay between 50 and 160, clear of the wrap at 360.
        std::sort(angles.begin(), angles.end());
        float maxDeviation = 0;
        for (int i = 0; i < 5; ++i) {
            // Five rays over 60 degrees around the upward 90 start at 60 in steps of 15, and the
            // weapon's rotation shifts the whole fan.
            float expected = 60 + 15 * static_cast<float>(i) + c.weaponRotation;
            float deviation = AngleBetween(angles[static_cast<std::size_t>(i)], expected);
            EXPECT_LE(deviation, c.scatter + 1e-3f) << "shot " << i;
            maxDeviation = std::max(maxDeviation, deviation);
        }
        if (c.scatter == 0)
            EXPECT_LT(maxDeviation, 1e-3f);
        else
            EXPECT_GT(maxDeviation, 0.01f); // five draws are never all exactly zero
    }
}

TEST_F(WeaponTest, OverrideDirectionIgnoresFacingAndRotation) {
    BuildLevel(R"(, { "name": "Down", "rotation": 45, "components": [
        { "type": "WeaponMunitionPlayer", "isUsingOverrideDirection": true, "overrideDirection": [0, -1],
          "stages": [ { "Rate": 1, "MunitionTemplate": { "template": "weapons/Bolt" } } ] } ] })");
    auto* down = Testing::RootNamed("Down")->GetComponent<WeaponMunitionPlayer>();
    down->FireWhenPossible({0, 1});
    std::vector<float> angles = ActiveFlightAngles();
    ASSERT_EQ(angles.size(), 1u);
    // Following the requested direction would give 135 with the rotation, and turning the override
    // by it would give 315; only the plain override gives 270.
    EXPECT_NEAR(angles[0], 270, 1e-3f);
}

TEST_F(WeaponTest, EnemyWeaponWithoutItsPoolLogsEveryAttemptButKeepsItsCadence) {
    const std::string noPool =
        "WeaponMunitionEnemy: an enemy weapon is trying to fire but it can't find the enemy "
        "munition pool instance.";
    BuildLevel(R"(, { "name": "Turret", "components": [
        { "type": "WeaponMunitionEnemy", "stage": { "Rate": 4, "MunitionTemplate": { "template": "weapons/Shot" },
          "FiringSFX": { "clip": "sounds/EnemyShot" } } } ] })");
    static int plays = 0;
    plays = 0;
    Orvane::Weapon::SetFiringSoundPlayer([](const std::string&, float) { ++plays; });
    auto* turret = Engine::World::FindObjectOfType<WeaponMunitionEnemy>();
    // Cleared after the scene is built, so that only lines logged while firing are counted.
    Engine::Log::Clear();
    std::vector<double> times = FireEveryFrame(*turret, 1.0);
    EXPECT_EQ(times.size(), 4u);
    EXPECT_EQ(plays, 4);
    // The 60 frames make 120 requests, but only the four that the cadence lets through log the
    // message and play the sound.
    EXPECT_EQ(Testing::CountLogLines(noPool), 4);
}

} // namespace
} // namespace Orvane
