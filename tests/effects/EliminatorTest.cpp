/*
 * Checks how a finished effect leaves the scene, whether back to the pool or destroyed, and where
 * effects appear when an agent's event starts them. Scenes are written as JSON, and many of the
 * objects start inactive, because activation is what starts an eliminator's countdown. The tests
 * then step simulated time and look shortly before and after a deadline. BuildWithPool has to run
 * before the fixture's pool pointer is used, since it fills that pointer after a start-up frame.
 * The last test drives a whole hit on an enemy through its spawner, instantiator and enabler.
 */
#include "effects/AnimatedFXEliminator.h"
#include "effects/FXEliminator.h"
#include "effects/FxEnablerEnemy.h"
#include "effects/FxInstantiatorEnemy.h"
#include "effects/FxSpawnerEnemy.h"
#include "effects/TrailRendererReset.h"

#include "agents/Enemy.h"
#include "backgrounds/Treadmill.h"
#include "level/Level.h"
#include "platform/fx/SpriteAnimator.h"
#include "platform/fx/TrailRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "pools/FXPool.h"
#include "support/TestWorld.h"

#include <string>

namespace Orvane {
namespace {

using Testing::RootNamed;
using Testing::RunFrames;
using Testing::RunSeconds;

// Counts components rather than objects, so an object with two eliminators would count twice. The
// callback returns false to keep the walk going, and the final true takes in inactive objects;
// without it a returned effect would look the same as a destroyed one.
int CountNamed(const std::string& name) {
    int n = 0;
    Engine::World::ForEachComponent(
        [&](Engine::Component* c) {
            if (c->gameObject().Name() == name && dynamic_cast<FXEliminator*>(c)) ++n;
            return false;
        },
        true);
    return n;
}

class EliminatorTest : public Testing::WorldTest {
protected:
    // The extra text is spliced into the objects array straight after the pool, so it must be
    // empty or begin with a comma. The frame run afterwards lets the pool start up before its
    // instance is read.
    void BuildWithPool(const std::string& extra = "") {
        Testing::BuildScene(R"({ "objects": [ { "name": "FX Pool", "components": [ { "type": "FXPool",
            "poolLimit": 2 } ] } )" +
                            extra + " ] }");
        RunFrames(1);
        pool = FXPool::Instance();
    }
    // Not owned here: it points into the scene, is null until BuildWithPool runs, and must not be
    // used after the world is reset until the next build.
    FXPool* pool = nullptr;
};

// The copies start 0.3 s apart. At 0.55 s the first is past its 0.5 s while the second is 0.25 s
// old; at 0.85 s the second is 0.55 s old and has gone too. One countdown shared by both copies
// would fail the middle checks.
TEST_F(EliminatorTest, EachCopyReturnsToThePoolItsOwnTimeAfterItsActivation) {
    BuildWithPool();
    pool->PoolFX(Engine::PrefabRef(Engine::Content::LoadTemplate("fx/Flash"))); // Despawn, 0.5 s
    Engine::GameObject* first = pool->Spawn("Flash");
    RunSeconds(0.3);
    Engine::GameObject* second = pool->Spawn("Flash");
    ASSERT_TRUE(first && second && first != second);
    RunSeconds(0.25);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(pool->IsQueued(*first));
    EXPECT_TRUE(second->activeSelf());
    RunSeconds(0.3);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pool->QueuedCount("Flash"), 2u);
}

// Despawn is a return only where a pool exists: without one it destroys the effect, just as
// Destroy does with or without a pool. The zero waits cover effects that have to go right after
// their activation.
TEST_F(EliminatorTest, OptionsAndTheMissingPoolDecideBetweenReturnAndDestruction) {
    struct Case {
        const char* option;
        bool withPool;
        float waitTime;
        bool destroyed;
    } cases[] = {{"Despawn", true, 0, false},
                 {"Despawn", true, 0.4f, false},
                 {"Destroy", true, 0.4f, true},
                 {"Despawn", false, 0.4f, true},
                 {"Destroy", false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.withPool ? " with pool" : " without pool"));
        // Clears the pool of the case before, so that the cases without a pool really have none.
        Testing::ResetWorld();
        // The effect starts inactive so that its time runs from SetActive(true) below and not from
        // the building of the scene.
        const std::string fx = R"({ "name": "Boom", "active": false, "components": [ { "type": "FXEliminator",
            "eliminationOption": ")" +
                               std::string(c.option) + R"(", "waitTime": )" + std::to_string(c.waitTime) +
                               " } ] }";
        if (c.withPool)
            BuildWithPool("," + fx);
        else
            Testing::BuildScene(R"({ "objects": [ )" + fx + " ] }");
        Engine::GameObject* boom = RootNamed("Boom");
        ASSERT_NE(boom, nullptr);
        boom->SetActive(true);
        // A 0.4 s wait is looked at after 0.3 s, and the next 0.15 s carries it past its end to
        // 0.45 s. A zero wait has no earlier moment to look at.
        if (c.waitTime > 0) {
            RunSeconds(c.waitTime - 0.1);
            EXPECT_TRUE(boom->activeSelf()) << "still showing";
        }
        RunSeconds(0.15);
        RunFrames(1);
        // Once the effect is destroyed boom no longer points at a live object, so that branch asks
        // the world by name. A returned effect still exists and can be read through the pointer.
        if (c.destroyed) {
            EXPECT_EQ(CountNamed("Boom"), 0);
        } else {
            ASSERT_EQ(CountNamed("Boom"), 1);
            EXPECT_FALSE(boom->activeSelf());
        }
    }
}

// Times count from the first activation. The flash goes back at 0.2 s and is spawned again at
// once, so its second 0.5 s ends at 0.7 s. The look at 0.6 s falls after 0.5 s, when a surviving
// first countdown would have sent it back and when Doomed is due, and the look at 0.8 s falls
// after the second countdown.
TEST_F(EliminatorTest, DeactivatingAnEffectCancelsItsReturnButNotItsDestruction) {
    BuildWithPool(
        R"(, { "name": "Kept", "active": false, "components": [ { "type": "FXEliminator", "waitTime": 0.5 } ] },
        { "name": "Doomed", "active": false, "components": [ { "type": "FXEliminator", "waitTime": 0.5,
          "eliminationOption": "Destroy" } ] })");
    pool->PoolFX(Engine::PrefabRef(Engine::Content::LoadTemplate("fx/Flash")));
    Engine::GameObject* flash = pool->Spawn("Flash");
    Engine::GameObject* doomed = RootNamed("Doomed");
    ASSERT_TRUE(flash && doomed);
    doomed->SetActive(true);
    RunSeconds(0.2);
    pool->Despawn(*flash); // back early, by other means
    doomed->SetActive(false);
    // The pool holds two copies, and the returned one joined the back of the queue. The first
    // spawn therefore takes the copy not yet used, and the second gets flash again.
    Engine::GameObject* other = pool->Spawn("Flash");
    Engine::GameObject* again = pool->Spawn("Flash"); // the queue is first in, first out
    ASSERT_EQ(again, flash);
    ASSERT_NE(other, flash);
    RunSeconds(0.4); // past the first activation's 0.5 s, short of the second's
    EXPECT_EQ(CountNamed("Doomed"), 0) << "destroyed at its time although switched off";
    EXPECT_TRUE(again->activeSelf()) << "the first countdown did not send the reused copy back";
    EXPECT_EQ(pool->QueuedCount("Flash"), 0u);
    RunSeconds(0.2);
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(pool->QueuedCount("Flash"), 2u);
}

// With the level not running the crater stays outside the treadmill, and switching it off leaves
// it at x 2. With the level running it moves under the ground enemies' object, keeps x 2 while
// shown, and is at x 0 once switched off. No frame runs inside the loop, so the 1 s wait plays no
// part.
TEST_F(EliminatorTest, GroundEffectsRideTheTreadmillOnlyOnceTheLevelRuns) {
    BuildWithPool(R"(, { "name": "Treadmill", "components": [ { "type": "Treadmill" } ] },
        { "name": "----- Placeholders On Treadmill -----" }, { "name": "----- Ground Enemies On Treadmill -----" },
        { "name": "Crater", "active": false, "position": [2, 3, 0], "components": [ { "type": "FXEliminator",
          "waitTime": 1, "isParentedToTreadmill": true } ] })");
    Engine::GameObject* crater = RootNamed("Crater");
    ASSERT_NE(crater, nullptr);
    struct Case {
        bool levelRunning;
        bool onGround;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        // The loading flag is set through the class, not through an object in this scene, so its
        // old value is put back after each case.
        const bool was = Level::IsFinishedLoading();
        Level::SetIsFinishedLoading(c.levelRunning);
        crater->SetActive(true);
        Engine::Transform* parent = crater->transform.parent();
        // No parent at all counts as not being on the ground, so both cases go through the same
        // comparison.
        EXPECT_EQ(parent && parent->gameObject().Name() == "----- Ground Enemies On Treadmill -----",
                  c.onGround);
        EXPECT_FLOAT_EQ(crater->transform.position().x, 2) << "keeps its place";
        crater->SetActive(false);
        EXPECT_FLOAT_EQ(crater->transform.position().x, c.levelRunning ? 0 : 2);
        // Puts the crater back by hand, so that a following case would start unparented and at the
        // same place.
        crater->transform.SetParent(nullptr);
        crater->transform.SetPosition({2, 3, 0});
        Level::SetIsFinishedLoading(was);
    }
}

// A delay of 0.5 s and a clip of 4 / 4 = 1 s put the end at 1.5 s. The looks fall at 0.4 s
// (hidden), 0.6 s (shown and animating), 1.1 s (still active) and 1.55 s (gone).
TEST_F(EliminatorTest, AnimatedEffectWaitsHiddenThenPlaysItsClipAndGoes) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT); // for the frames' sprites; the fixture puts it back
    BuildWithPool(R"(, { "name": "Puff", "active": false, "components": [
        { "type": "SpriteRenderer", "sprite": "sprites/fx/spark.json" },
        { "type": "SpriteAnimator", "frameRate": 4, "frames": [ "sprites/fx/spark.json", "sprites/fx/explosion.json",
          "sprites/fx/spark.json", "sprites/fx/explosion.json" ] },
        { "type": "AnimatedFXEliminator", "startDelayTime": 0.5 } ] })");
    Engine::GameObject* puff = RootNamed("Puff");
    auto* eliminator = puff->GetComponent<AnimatedFXEliminator>();
    auto* renderer = puff->GetComponent<Engine::SpriteRenderer>();
    auto* animator = puff->GetComponent<Engine::SpriteAnimator>();
    puff->SetActive(true);
    EXPECT_FLOAT_EQ(eliminator->PlayTime(), 1.0f) << "four frames at four a second";
    RunSeconds(0.4);
    EXPECT_FALSE(renderer->enabled()) << "hidden during the delay";
    RunSeconds(0.2);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(animator->enabled());
    RunSeconds(0.5);
    EXPECT_TRUE(puff->activeSelf());
    // At 1.1 s the clip has played for 0.6 s, which is 0.6 * 4 = 2.4 frames. Asking for at least 1
    // shows that the clip advances without tying the test to an exact frame.
    EXPECT_GE(animator->CurrentFrame(), 1);
    RunSeconds(0.45);
    EXPECT_FALSE(puff->activeSelf()) << "gone once the clip has played";
    puff->SetActive(true);
    EXPECT_FALSE(renderer->enabled()) << "the next activation starts hidden again";
}

// Timed has an animator without frames, so its 0.3 s comes from waitTime and not from a clip.
// Broken has no animator: it must log that once and still end, or a badly set up effect would stay
// on screen.
TEST_F(EliminatorTest, AnimatedEffectUsesItsWaitTimeWhenAskedAndLogsAMissingAnimator) {
    BuildWithPool(R"(, { "name": "Timed", "active": false, "components": [
        { "type": "SpriteRenderer" }, { "type": "SpriteAnimator" },
        { "type": "AnimatedFXEliminator", "isUsingWaitTimeInsteadOfClipTime": true, "waitTime": 0.3 } ] },
        { "name": "Broken", "active": false, "components": [ { "type": "SpriteRenderer" },
        { "type": "AnimatedFXEliminator", "waitTime": 0.3 } ] })");
    RootNamed("Timed")->SetActive(true); // created at its first activation
    EXPECT_FLOAT_EQ(RootNamed("Timed")->GetComponent<AnimatedFXEliminator>()->PlayTime(), 0.3f);
    Engine::GameObject* broken = RootNamed("Broken");
    broken->SetActive(true);
    EXPECT_EQ(Testing::CountLogLines("AnimatedFXEliminator: Broken Can't find animator to cache."), 1);
    RunSeconds(0.4);
    EXPECT_FALSE(broken->activeSelf()) << "a broken effect still goes away";
}

// Thirty small steps lay down a trail. Switching the object off must empty it at once, with no
// frame in between. The object then jumps to x -5, where leftover points would draw a line across
// the jump; a single point shows that the trail starts afresh.
TEST_F(EliminatorTest, TrailIsClearedWhenItsObjectIsDisabled) {
    Testing::BuildScene(
        R"({ "objects": [ { "name": "Streak", "components": [ { "type": "TrailRenderer", "time": 1 },
        { "type": "TrailRendererReset" } ] } ] })");
    Engine::GameObject* streak = RootNamed("Streak");
    auto* trail = streak->GetComponent<Engine::TrailRenderer>();
    for (int i = 0; i < 30; ++i) {
        streak->transform.localPosition = {float(i) * 0.1f, 0, 0};
        RunFrames(1);
    }
    EXPECT_GT(trail->PointCount(), 5);
    streak->SetActive(false);
    EXPECT_EQ(trail->PointCount(), 0);
    streak->transform.localPosition = {-5, 0, 0};
    streak->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(trail->PointCount(), 1) << "no streak from the old place";
}

// ByPlayField places an effect by ratios within the boundary, given as x, y, width and height.
// Ratios 0.5 and 1 give x = -5 + 0.5 * 10 = 0 and y = -10 + 1 * 20 = 10, and depth index 3 at a
// spacing of 1 gives z = -3. The ring's 0 and 0.25 give x = -5 and y = -10 + 0.25 * 20 = -5. The
// impact sets no option and lands at the agent's (1, 1) plus its offset (0, 2), which is (1, 3).
TEST_F(EliminatorTest, EnablersAndInstantiatorsPlaceTheirEffectsOnThePlayField) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "spaceBetween2DDepthIndices": 1 } ] },
      { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-5, -10, 10, 20] } ] },
      { "name": "FX Pool", "components": [ { "type": "FXPool", "poolLimit": 2 } ] },
      { "name": "Foe", "position": [1, 1, 0], "components": [ { "type": "Enemy", "health": 1 },
        { "type": "FxSpawnerEnemy", "fxs": [ { "fxGo": { "template": "fx/Flash" }, "enemyEvent": "Elimination",
          "startPositionOption": "ByPlayField", "spawnXPositionRatio": 0.5, "spawnYPositionRatio": 1, "depthIndex": 3 } ] },
        { "type": "FxInstantiatorEnemy", "fxsEnemy": [ { "fxGo": { "template": "fx/Ring" }, "enemyEvent": "Elimination",
          "startPositionOption": "ByPlayField", "spawnXPositionRatio": 0, "spawnYPositionRatio": 0.25 },
          { "fxGo": { "template": "fx/Impact" }, "enemyEvent": "Elimination", "agentPositionOffset": [0, 2, 0] } ] },
        { "type": "FxEnablerEnemy", "fxsEnemy": [ { "fxGo": { "object": "Foe/Glow" }, "enemyEvent": "TakeHit" } ] } ],
        "children": [ { "name": "Glow", "active": false } ] } ] })");
    RunFrames(1);
    FXPool::Instance()->PoolSpawnerFXs(*RootNamed("Foe")->GetComponent<FxSpawner>());
    auto* foe = RootNamed("Foe")->GetComponent<Enemy>();
    // The hit of 5 exceeds the health of 1, so it eliminates the foe and sets off the effects
    // bound to Elimination.
    foe->TakeHit(5);
    EXPECT_FALSE(RootNamed("Foe")->activeSelf());
    Engine::GameObject* spawned = nullptr;
    // Pooled copies sit under the pool's hierarchy with the plain template name, while
    // instantiated ones are roots with (Clone) in theirs. The active check passes over a copy
    // still waiting in the queue.
    for (const auto& child : FXPool::Instance()->PoolHierarchy()->Children())
        if (child->Name() == "Flash" && child->activeSelf()) spawned = child.get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform.position(), (Engine::Vector3{0, 10, -3}));
    Engine::GameObject* ring = RootNamed("Ring(Clone)");
    ASSERT_NE(ring, nullptr) << "the instantiator makes a fresh copy at the top level";
    EXPECT_EQ(ring->transform.position(), (Engine::Vector3{-5, -5, 0}));
    Engine::GameObject* impact = RootNamed("Impact(Clone)");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->transform.position(), (Engine::Vector3{1, 3, 0}));
    // The enabler's glow went off with its agent.
    EXPECT_FALSE(RootNamed("Foe")->transform.Find("Glow")->gameObject().activeSelf());
    RunSeconds(0.6);
    RunFrames(1);
    EXPECT_EQ(RootNamed("Ring(Clone)"), nullptr)
        << "created copies remove themselves (no queue of their own)";
}

} // namespace
} // namespace Orvane
