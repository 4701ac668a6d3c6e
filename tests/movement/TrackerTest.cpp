/*
 * Checks how TrackerPlayer and TrackerRandomEnemy find a target, measure the way to it and let go
 * of it. The tests move, switch off or alter the seeker, the ship or the foes, then run frames so
 * that the tracker can notice before its state is read. A tracker without a target reports an
 * infinite distance and is not within the threshold.
 */
#include "MovementScene.h"
#include "movement/TrackerPlayer.h"
#include "movement/TrackerRandomEnemy.h"

#include <cmath>

namespace Orvane::MovementTesting {
namespace {

class TrackerTest : public MovementTest {
protected:
    // Counts how often the event fires; the argument is ignored.
    struct Counter {
        int raises = 0;
        void On(const EventArgs*) { ++raises; }
    };
};

TEST_F(TrackerTest, ReachIsAnnouncedOncePerApproach) {
    BuildLevel(
        R"({ "name": "Seeker", "position": [3, 4, 0], "components": [ { "type": "TrackerPlayer" } ] })");
    Engine::GameObject* seeker = RootNamed("Seeker");
    auto* tracker = seeker->GetComponent<TrackerPlayer>();
    Counter counter;
    tracker->OnReachingTarget.Subscribe(CoreDelegate::Bind<&Counter::On>(&counter));
    // The seeker at (3, 4) is 5 from the origin, and the direction is (-3/5, -4/5). Both can be
    // read before a frame has run.
    EXPECT_FLOAT_EQ(tracker->DistanceToTarget(), 5);
    EXPECT_NEAR(tracker->DirectionToTarget().x, -0.6f, 1e-5f);
    EXPECT_NEAR(tracker->DirectionToTarget().y, -0.8f, 1e-5f);

    struct Step {
        Engine::Vector3 at;
        bool within;
        int raises;
    } steps[] = {
        {{0, 0.1f, 0}, true, 1},  {{0.05f, 0, 0}, true, 1}, {{0, 0.2f, 0}, false, 1},
        {{0, 0.05f, 0}, true, 2}, {{0, 0, 0}, true, 2},
    };
    // The event fires on entering the threshold, not while staying inside. The step to 0.2 leaves
    // it, which lets the return to 0.05 raise the count to 2.
    for (const Step& s : steps) {
        seeker->transform.SetPosition(s.at);
        Testing::RunFrames(1);
        EXPECT_EQ(tracker->IsWithinTargetThreshold(), s.within) << s.at.y;
        EXPECT_EQ(counter.raises, s.raises) << s.at.y;
    }
}

TEST_F(TrackerTest, ResetsWhenSwitchedAndWhenThePlayerIsDead) {
    BuildLevel(R"({ "name": "Seeker", "components": [ { "type": "TrackerPlayer" } ] })");
    Engine::GameObject* seeker = RootNamed("Seeker");
    auto* tracker = seeker->GetComponent<TrackerPlayer>();
    EXPECT_TRUE(tracker->IsWithinTargetThreshold());
    seeker->SetActive(false);
    EXPECT_FALSE(tracker->IsWithinTargetThreshold());
    EXPECT_TRUE(std::isinf(tracker->DistanceToTarget()));
    // Switching off cleared the result, and a frame is run before the tracker is asked again.
    seeker->SetActive(true);
    Testing::RunFrames(1);
    EXPECT_TRUE(tracker->IsWithinTargetThreshold());

    Level::Instance()->PlayerComp()->Eliminate();
    Testing::RunFrames(1);
    EXPECT_FALSE(tracker->IsTargetFound());
    EXPECT_FALSE(tracker->IsWithinTargetThreshold());
    EXPECT_TRUE(std::isinf(tracker->DistanceToTarget()));
    Testing::RunSeconds(2); // the level respawns the ship
    EXPECT_TRUE(tracker->IsTargetFound());
    EXPECT_LT(tracker->DistanceToTarget(), 0.1f);
}

TEST_F(TrackerTest, RandomEnemyTrackerWaitsForAnEnemyAndSkipsInvincibleOnes) {
    BuildLevel(R"({ "name": "Seeker", "components": [ { "type": "TrackerRandomEnemy" } ] })");
    auto* tracker = RootNamed("Seeker")->GetComponent<TrackerRandomEnemy>();
    Testing::RunFrames(3);
    EXPECT_FALSE(tracker->IsTargetFound());
    EXPECT_TRUE(tracker->IsTargetLost());

    Foe* shielded = MakeFoe({0, 4, 0});
    // The foe is invincible before a frame runs, so the tracker has no chance to pick it first.
    shielded->SetIsInvincibleTrigger1(true);
    Testing::RunFrames(3);
    EXPECT_FALSE(tracker->IsTargetFound());

    shielded->SetIsInvincibleTrigger1(false);
    Testing::RunFrames(1);
    ASSERT_TRUE(tracker->IsTargetFound());
    EXPECT_EQ(tracker->PickedRandomEnemy(), shielded);
    EXPECT_FLOAT_EQ(tracker->DistanceToTarget(), 4);
}

TEST_F(TrackerTest, RandomEnemyTrackerPicksAgainWhenItsTargetLeavesOrTurnsInvincible) {
    BuildLevel(R"({ "name": "Seeker", "components": [ { "type": "TrackerRandomEnemy" } ] })");
    auto* tracker = RootNamed("Seeker")->GetComponent<TrackerRandomEnemy>();
    // The pick is random, so the test accepts either foe and names the remaining one `other`.
    Foe* a = MakeFoe({-3, 4, 0});
    Foe* b = MakeFoe({3, 4, 0});
    Testing::RunFrames(1);
    Agent* first = tracker->PickedRandomEnemy();
    ASSERT_TRUE(first == a || first == b);
    Foe* other = first == a ? b : a;

    first->gameObject().SetActive(false); // back to its pool
    Testing::RunFrames(1);
    EXPECT_EQ(tracker->PickedRandomEnemy(), other);
    EXPECT_EQ(tracker->TargetTransform(), &other->gameObject());

    // The first foe returns before the other turns invincible, which leaves exactly one foe to
    // pick.
    first->gameObject().SetActive(true);
    other->SetIsInvincibleTrigger2(true);
    Testing::RunFrames(1);
    // After one frame the tracker may have drawn the first foe or may still be without a target,
    // but it must have dropped the invincible one.
    EXPECT_EQ(tracker->PickedRandomEnemy() == first || tracker->IsTargetLost(), true);
    Testing::RunFrames(30); // draws that land on the invincible one are retried
    EXPECT_EQ(tracker->PickedRandomEnemy(), first);
    EXPECT_TRUE(tracker->IsTargetFound());
}

} // namespace
} // namespace Orvane::MovementTesting
