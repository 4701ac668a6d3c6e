#include "platform/physics/CollisionWorld.h"
#include "platform/base/Log.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Testing {
long HeapAllocations();
}

using namespace Engine;

namespace {

// At this step a speed of 6 moves a body 0.1 units, and 900 moves it 15.
constexpr float Dt = 1.0f / 60.0f;
// These numbers have to agree with physics.json in the tests that call LoadGameMatrix, because the
// file decides there which of them see each other.
constexpr int PlayerMunition = 26, Enemies = 27, Field = 21, Pickups = 30;

// Bodies are named by their userData; events read as "TriggerEnter 1 2" (lower index first).
class CollisionWorldTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    // Creates a body and checks that the world accepted it. The name goes into userData and is
    // what the expected event lines show, so it must be unique within a test to keep those lines
    // unambiguous.
    BodyId Add(ShapeDef shape, Vector2 position, int layer, std::uint64_t name, bool trigger = false,
               Vector2 velocity = {}, float rotation = 0) {
        BodyDef def;
        def.shape = shape;
        def.position = position;
        def.rotation = rotation;
        def.layer = layer;
        def.userData = name;
        def.isTrigger = trigger;
        def.velocity = velocity;
        // The type follows from the velocity: a body given no velocity is static, any other is
        // kinematic. Static bodies here can still be moved with SetTransform or Teleport.
        def.type = velocity.IsZero() ? BodyType::Static : BodyType::Kinematic;
        BodyId id = world.CreateBody(def);
        EXPECT_TRUE(world.IsValid(id));
        return id;
    }
    static ShapeDef Circle(float radius) {
        ShapeDef s;
        s.radius = radius;
        return s;
    }
    static ShapeDef Box(Vector2 size) {
        ShapeDef s;
        s.type = ShapeType::Box;
        s.size = size;
        return s;
    }

    static std::string Describe(const ContactEvent& e) {
        const char* kind = e.type == ContactEventType::TriggerEnter  ? "TriggerEnter"
                           : e.type == ContactEventType::TriggerExit ? "TriggerExit"
                                                                     : "CollisionBegin";
        return std::string(kind) + " " + std::to_string(e.userDataA) + " " + std::to_string(e.userDataB);
    }
    // Advances the world once and returns that step's events as text. The lines are copies, so
    // they stay usable after the next step, unlike a walk over world.Events() itself.
    std::vector<std::string> Step(float dt = Dt) {
        world.Step(dt);
        std::vector<std::string> out;
        for (const ContactEvent& e : world.Events())
            out.push_back(Describe(e));
        return out;
    }
    using Lines = std::vector<std::string>;

    // Replaces the see-everything matrix of a fresh world with the game's own pairs. A failed
    // ASSERT here returns from this helper only; the calling test still runs on.
    void LoadGameMatrix() {
        ASSERT_EQ(world.Layers().LoadFile(std::string(ORVANE_DEFAULT_CONTENT) + "/physics.json"), "");
    }

    CollisionWorld world;
};

TEST_F(CollisionWorldTest, EnterFiresOnceWhileTouchingAndExitOnceWhenApart) {
    BodyId field = Add(Box({10, 10}), {0, 0}, Field, 1, true);
    // The steps put the centre at 4.82, 4.92, 5.02 and 5.12. At 5.02 the lower edge is 4.92, still
    // under the box top at 5, so three steps touch and the fourth does not.
    BodyId bullet = Add(Circle(0.1f), {0, 4.72f}, PlayerMunition, 2, false, {0, 6});
    EXPECT_EQ(Step(), Lines{"TriggerEnter 1 2"});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Step(), Lines{});
    EXPECT_TRUE(world.IsTouching(bullet, field));
    // The order of the two ids must not matter.
    EXPECT_TRUE(world.IsTouching(field, bullet));
    // 4.72 + 4 * 0.1 = 5.12: the circle has left the box (top edge 5, radius 0.1).
    EXPECT_EQ(Step(), Lines{"TriggerExit 1 2"});
    EXPECT_FALSE(world.IsTouching(bullet, field));
    EXPECT_EQ(Step(), Lines{});

    // Two solids begin once, report no end, and begin again after parting and meeting.
    BodyId a = Add(Circle(0.5f), {20, 0}, Enemies, 3);
    // The centres are 0.9 apart and the radii add up to 1, so the two overlap. Neither is a
    // trigger, which makes the contact a collision.
    BodyId b = Add(Circle(0.5f), {20.9f, 0}, 25, 4);
    EXPECT_EQ(Step(), Lines{"CollisionBegin 3 4"});
    EXPECT_EQ(Step(), Lines{});
    world.SetTransform(b, {22, 0}, 0);
    EXPECT_EQ(Step(), Lines{});
    EXPECT_FALSE(world.IsTouching(a, b));
    world.SetTransform(b, {20.5f, 0}, 0);
    EXPECT_EQ(Step(), Lines{"CollisionBegin 3 4"});
}

// A world sized ahead steps a crowd of touching pairs without allocating, the sort of its touches included
// (its counts grow with the number of body slots).
TEST_F(CollisionWorldTest, AWorldSizedAheadStepsACrowdOfTouchesWithoutAllocating) {
    constexpr int Pairs = 300;
    world.Reserve(2 * Pairs);
    world.SetLayerCollision(PlayerMunition, Enemies, true);
    for (int i = 0; i < Pairs; ++i) {
        const Vector2 at{float(i % 20) * 4, float(i / 20) * 4};
        Add(Circle(0.5f), at, Enemies, 2 * i, true);
        Add(Circle(0.2f), at + Vector2{0.4f, 0}, PlayerMunition, 2 * i + 1, true);
    }
    const long before = Testing::HeapAllocations();
    world.Step(Dt);
    const std::size_t entered = world.Events().size();
    world.Step(Dt);
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(entered, std::size_t(Pairs));
}

TEST_F(CollisionWorldTest, LayerMatrixDecidesWhichPairsAreSeen) {
    // A fresh matrix lets all layers see each other, so it is emptied first and the pairs under
    // test are then switched on one by one.
    world.Layers().SetAll(false);
    world.SetLayerCollision(PlayerMunition, Enemies, true);
    BodyId enemy = Add(Circle(0.5f), {0, 0}, Enemies, 1, true);
    Add(Circle(0.5f), {0.2f, 0}, PlayerMunition, 2);
    Add(Circle(0.5f), {-0.2f, 0}, Pickups, 3);
    Add(Circle(0.5f), {0, 0.2f}, PlayerMunition, 4); // munitions don't see each other
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 2", "TriggerEnter 1 4"}));

    // The pickup has overlapped the enemy all along. Switching the pair on is enough for an enter
    // at the next step, with no movement needed.
    world.SetLayerCollision(Pickups, Enemies, true);
    EXPECT_TRUE(world.LayersCollide(Enemies, Pickups));
    EXPECT_EQ(Step(), Lines{"TriggerEnter 1 3"});

    // Moving a body to a layer the other does not see ends the contact.
    world.SetLayer(enemy, Field);
    EXPECT_EQ(Step(), (Lines{"TriggerExit 1 2", "TriggerExit 1 3", "TriggerExit 1 4"}));
}

TEST_F(CollisionWorldTest, BulletFastEnoughToSkipAShipStillHitsIt) {
    // 900 units per second cover 15 units per step: the bullet is below the ship before the step and far
    // above it after, never overlapping at a step's end.
    Add(Circle(0.4f), {0, 5}, Enemies, 1, true);
    Add(Box({0.8f, 0.3f}), {3, 5}, Enemies, 2, true, {}, 30);
    BodyId straight = Add(Circle(0.05f), {0, -2}, PlayerMunition, 3, false, {0, 900});
    // Its path runs 0.6 from the centre of the round ship, more than the combined radii of 0.45,
    // so body 4 must not appear in the events.
    BodyId beside = Add(Circle(0.05f), {0.6f, -2}, PlayerMunition, 4, false, {0, 900});
    Add(Circle(0.05f), {3, -2}, PlayerMunition, 5, false, {0, 900});
    // A pair that meets and parts within one step reports both enter and exit in that step, so
    // handlers never miss the hit and no contact is left over.
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 3", "TriggerExit 1 3", "TriggerEnter 2 5", "TriggerExit 2 5"}));
    EXPECT_NEAR(world.GetPosition(straight).y, -2 + 15, 1e-4f);
    EXPECT_EQ(Step(), Lines{});

    // Two fast bodies closing on each other within one step meet too.
    world.Teleport(straight, {10, 0}, 0);
    world.SetVelocity(straight, {600, 0});
    world.Teleport(beside, {15, 0}, 0);
    world.SetLayer(beside, Enemies);
    world.SetVelocity(beside, {-600, 0});
    EXPECT_EQ(Step(), Lines{"CollisionBegin 3 4"});
}

TEST_F(CollisionWorldTest, TransformMovedFarAcrossATriggerIsSweptButTeleportIsNot) {
    Add(Box({1, 1}), {0, 0}, Field, 1, true);
    BodyId mover = Add(Circle(0.2f), {-10, 0}, Enemies, 2);
    EXPECT_EQ(Step(), Lines{});
    // The first move stops short of the box and the second crosses it. Together they count as one
    // path from -10 to 10.
    world.SetTransform(mover, {-5, 0}, 0); // several moves between steps sweep from the last step's place
    world.SetTransform(mover, {10, 0}, 0);
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 2", "TriggerExit 1 2"}));
    // The jump back crosses the same box without events, because a teleport also moves the place
    // the next sweep starts from.
    world.Teleport(mover, {-10, 0}, 0);
    EXPECT_EQ(Step(), Lines{});
    // Passing above the box does not touch it.
    world.Teleport(mover, {-10, 0.8f}, 0);
    EXPECT_EQ(Step(), Lines{});
    world.SetTransform(mover, {10, 0.8f}, 0);
    EXPECT_EQ(Step(), Lines{});
    // A move that ends inside enters and stays.
    world.SetTransform(mover, {0, 0}, 0);
    EXPECT_EQ(Step(), Lines{"TriggerEnter 1 2"});
    EXPECT_EQ(Step(), Lines{});
}

// The one-lookup update the physics bridge makes before each step does what the three single calls do.
TEST_F(CollisionWorldTest, SyncingABodyMovesSweptOrPlacedAndSetsItsVelocityWithTheSameChecks) {
    Add(Box({1, 1}), {0, 0}, Field, 1, true);
    BodyId mover = Add(Circle(0.2f), {-10, 0}, Enemies, 2, false, {0.5f, 0});
    EXPECT_EQ(Step(0), Lines{});
    const Vector2 across{10, 0}, back{-10, 0};
    world.SyncBody(mover, &across, 0, false, nullptr); // a move: swept through the box
    EXPECT_EQ(Step(0), (Lines{"TriggerEnter 1 2", "TriggerExit 1 2"}));
    world.SyncBody(mover, &back, 0, true, nullptr); // a placement: not swept
    EXPECT_EQ(Step(0), Lines{});
    EXPECT_EQ(world.GetPosition(mover), back);
    const Vector2 slow{0, 2};
    world.SyncBody(mover, nullptr, 0, false, &slow);
    EXPECT_EQ(world.GetVelocity(mover), slow);
    EXPECT_EQ(world.GetPosition(mover), back);
    EXPECT_EQ(Log::Count(), 0u);

    // Values that are not finite change nothing and say so, as the single calls do.
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 nowhere{inf, 0}, wild{0, inf};
    world.SyncBody(mover, &nowhere, 0, false, &wild);
    EXPECT_EQ(world.GetPosition(mover), back);
    EXPECT_EQ(world.GetVelocity(mover), slow);
    ASSERT_EQ(Log::Count(), 2u);
    EXPECT_NE(Log::Lines()[0].find("SetTransform was given a position or rotation that is not finite"),
              std::string::npos);
    EXPECT_NE(Log::Lines()[1].find("SetVelocity was given a velocity that is not finite"), std::string::npos);

    // Where kinematic bodies stand; nothing for others, nor for a body that is gone (and no line).
    Vector2 at{};
    EXPECT_TRUE(world.KinematicPosition(mover, at));
    EXPECT_EQ(at, back);
    BodyId still = Add(Circle(0.2f), {3, 3}, Enemies, 3);
    EXPECT_FALSE(world.KinematicPosition(still, at));
    world.DestroyBody(mover);
    EXPECT_FALSE(world.KinematicPosition(mover, at));
    world.SyncBody(mover, &across, 0, false, &slow);
    EXPECT_EQ(Log::Count(), 2u);
}

TEST_F(CollisionWorldTest, BodiesThatLeaveMidWalkGetNoFurtherEvents) {
    // The game matrix keeps enemies from seeing each other. Without it the two overlapping enemies
    // would add a sixth event.
    LoadGameMatrix();
    BodyId field = Add(Box({20, 20}), {0, 0}, Field, 1, true);
    BodyId enemyA = Add(Circle(0.5f), {0, 0}, Enemies, 2, true);
    BodyId enemyB = Add(Circle(0.5f), {0.3f, 0}, Enemies, 3, true);
    BodyId bullet = Add(Circle(0.1f), {0.1f, 0}, PlayerMunition, 4);
    world.Step(Dt);
    ASSERT_EQ(world.Events().size(), 5u); // field with each, both enemies with the bullet

    // The first hit returns the bullet to its pool, which also spawns a fresh bullet.
    std::vector<std::string> handled;
    BodyId spawned{};
    for (const ContactEvent& e : world.Events()) {
        // An event is a record from the last step, and handlers may have removed one of its bodies
        // since. Checking just before handling is what drops the contact of enemy 3 with the
        // bullet once enemy 2 has used it up.
        if (!world.IsLive(e)) continue;
        handled.push_back(Describe(e));
        if (e.userDataB == 4 && e.userDataA != 1) {
            world.SetEnabled(bullet, false);
            // Creating a body during the walk adds nothing to the events being walked, so body 5
            // does not show up until the next step.
            spawned = Add(Circle(0.1f), {0, 0}, PlayerMunition, 5);
        }
    }
    EXPECT_EQ(handled,
              (Lines{"TriggerEnter 1 2", "TriggerEnter 1 3", "TriggerEnter 1 4", "TriggerEnter 2 4"}));

    // The disabled bullet's contacts vanish without exits; the new one enters at the next step.
    EXPECT_FALSE(world.IsTouching(bullet, field));
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 5", "TriggerEnter 2 5", "TriggerEnter 3 5"}));
    // A disabled body can still be moved, and neither the move nor the step reports anything for
    // it.
    world.Teleport(bullet, {50, 50}, 0);
    EXPECT_EQ(Step(), Lines{});
    // Enabled again it starts with no contacts: what it overlaps enters anew.
    world.Teleport(bullet, {0.1f, 0}, 0);
    world.SetEnabled(bullet, true);
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 4", "TriggerEnter 2 4", "TriggerEnter 3 4"}));

    // Destroying mid-walk, even when the slot is reused at once, stales the remaining events.
    world.Teleport(spawned, {100, 0}, 0);
    world.SetTransform(enemyA, {5, 5}, 0);
    world.SetTransform(enemyB, {5, 5.2f}, 0);
    world.Step(Dt);
    ASSERT_EQ(world.Events().size(), 5u);
    handled.clear();
    for (const ContactEvent& e : world.Events()) {
        if (!world.IsLive(e)) continue;
        handled.push_back(Describe(e));
        if (e.type == ContactEventType::TriggerExit && e.userDataA == 1) {
            world.DestroyBody(enemyA);
            // The new body takes over the freed index, yet the old id stays invalid. The index
            // alone therefore does not identify a body, and the remaining events of enemy 2 must
            // not be taken for the newcomer's.
            BodyId reused = Add(Circle(0.5f), {5, 5}, Enemies, 6, true);
            EXPECT_EQ(reused.index, enemyA.index);
            EXPECT_FALSE(world.IsValid(enemyA));
        }
    }
    // Exits 1-5, 2-4, 2-5, 3-4, 3-5 in that order; the first destroys enemy 2.
    EXPECT_EQ(handled, (Lines{"TriggerExit 1 5", "TriggerExit 3 4", "TriggerExit 3 5"}));
    // The destroyed enemy's field contact goes silently; the body in its slot enters on its own.
    EXPECT_EQ(Step(), Lines{"TriggerEnter 1 6"});
}

TEST_F(CollisionWorldTest, DisablingAndEnablingMidWalkAlsoStalesEvents) {
    LoadGameMatrix();
    BodyId enemy = Add(Circle(0.5f), {0, 0}, Enemies, 1, true);
    // The two munitions do not see each other in the game matrix, so the step gives exactly two
    // events, both with the enemy.
    Add(Circle(0.1f), {0, 0}, PlayerMunition, 2);
    Add(Circle(0.1f), {0.1f, 0}, PlayerMunition, 3);
    world.Step(Dt);
    int handled = 0;
    for (const ContactEvent& e : world.Events()) {
        if (!world.IsLive(e)) continue;
        ++handled;
        // A pooled enemy taken back and spawned again within one walk is a new life.
        world.SetEnabled(enemy, false);
        world.SetEnabled(enemy, true);
    }
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Step(), (Lines{"TriggerEnter 1 2", "TriggerEnter 1 3"}));
}

TEST_F(CollisionWorldTest, TriggerFlagChangesTheKindOfATouchingPair) {
    BodyId a = Add(Circle(0.5f), {0, 0}, Enemies, 1);
    Add(Circle(0.5f), {0.5f, 0}, 25, 2);
    EXPECT_EQ(Step(), Lines{"CollisionBegin 1 2"});
    // The pair keeps overlapping throughout and only its kind changes. A collision ends without an
    // event, so one line appears here; going back gives two, because a trigger contact does report
    // its exit.
    world.SetTrigger(a, true);
    EXPECT_EQ(Step(), Lines{"TriggerEnter 1 2"});
    EXPECT_EQ(Step(), Lines{});
    world.SetTrigger(a, false);
    EXPECT_EQ(Step(), (Lines{"TriggerExit 1 2", "CollisionBegin 1 2"}));
}

// The same operations give the same events, sorted by body index pair, whatever happened before.
TEST_F(CollisionWorldTest, EventOrderIsSortedAndRepeatable) {
    // Builds a world from fixed seeds, optionally steps it first, and returns the events of ten
    // steps plus the count of the last one. Two calls with the same argument must return equal
    // values.
    auto run = [](int warmUpSteps) {
        CollisionWorld w;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-10, 10), vel(-30, 30);
        std::vector<BodyId> ids;
        for (int i = 0; i < 400; ++i) {
            BodyDef def;
            def.position = {pos(rng), pos(rng)};
            def.type = i % 3 ? BodyType::Kinematic : BodyType::Static;
            def.velocity = {vel(rng), vel(rng)};
            def.shape.type = i % 4 ? ShapeType::Circle : ShapeType::Box;
            def.shape.radius = 0.3f;
            def.rotation = float(i * 17 % 360);
            def.isTrigger = i % 2;
            def.layer = i % 5;
            def.userData = std::uint64_t(i);
            ids.push_back(w.CreateBody(def));
        }
        for (int s = 0; s < warmUpSteps; ++s)
            w.Step(Dt);
        // Puts the even bodies on a regular grid whatever the warm-up did. Body 42, for example,
        // goes to x = 42 % 20 - 10 = -8 and y = 42 / 20 - 10 = -8, the division being a
        // whole-number one.
        for (int i = 0; i < 400; i += 2)
            w.Teleport(ids[i], {float(i % 20) - 10, float(i / 20) - 10}, 0);
        std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> all;
        for (int s = 0; s < 10; ++s) {
            w.Step(Dt);
            for (const ContactEvent& e : w.Events())
                all.emplace_back(int(e.type), e.bodyA.index, e.bodyB.index);
            // Starting at 1 keeps the loop valid for a step with no events or just one.
            for (std::size_t k = 1; k < w.Events().size(); ++k) {
                const ContactEvent& p = w.Events()[k - 1];
                const ContactEvent& q = w.Events()[k];
                // The comparison is strict, so it also rules out the same event for the same pair
                // twice in one step.
                EXPECT_TRUE(std::tie(p.bodyA.index, p.bodyB.index, p.type) <
                            std::tie(q.bodyA.index, q.bodyB.index, q.type));
            }
        }
        return std::pair{all, w.Events().size()};
    };
    auto first = run(0);
    // Guards against two empty runs passing as equal.
    EXPECT_GT(first.first.size(), 100u);
    EXPECT_EQ(run(0), first);
    // A world whose contact table went through other contacts first still reports in index order.
    auto other = run(5);
    EXPECT_FALSE(other.first.empty());
}

TEST_F(CollisionWorldTest, OverlapQueriesFindEnabledBodiesOnTheMaskedLayers) {
    BodyId near = Add(Circle(0.5f), {2, 0}, Enemies, 1);
    BodyId turned = Add(Box({2, 2}), {-1.9f, 0}, Enemies, 2, false, {}, 45); // its tip reaches x = -0.49
    BodyId pickup = Add(Circle(0.5f), {0, 1.2f}, Pickups, 3);
    // Lies at the centre of the circle queries below, so it would show up in each of them if
    // disabled bodies were not skipped.
    BodyId disabled = Add(Circle(0.5f), {0, 0}, Enemies, 4);
    world.SetEnabled(disabled, false);
    Add(Box({1, 1}), {0, -3}, Enemies, 5);

    // The list starts with a made-up id to show that a query replaces the old content instead of
    // adding to it.
    std::vector<BodyId> out{BodyId{99, 99}};
    world.OverlapCircle({0, 0}, 1.6f, LayerBit(Enemies), out);
    EXPECT_EQ(out, (std::vector<BodyId>{near, turned}));
    world.OverlapCircle({0, 0}, 1.6f, LayerBit(Enemies) | LayerBit(Pickups), out);
    EXPECT_EQ(out, (std::vector<BodyId>{near, turned, pickup}));
    // The nearest points are 1.5 away for near, about 0.49 for turned and 0.7 for pickup. A radius
    // of 1.4 therefore loses near, and 0.4 further down reaches none.
    world.OverlapCircle({0, 0}, 1.4f, AllLayers, out);
    EXPECT_EQ(out, (std::vector<BodyId>{turned, pickup}));
    world.OverlapCircle({0, 0}, 0.4f, AllLayers, out);
    EXPECT_TRUE(out.empty());

    world.OverlapPoint({-0.6f, 0}, AllLayers, out);
    EXPECT_EQ(out, std::vector<BodyId>{turned});
    // Relative to the box centre the point is (0.7, 1.2). Each part is below the half diagonal of
    // 1.41, but their sum of 1.9 is beyond it, so the point is outside the turned box.
    world.OverlapPoint({-1.2f, 1.2f}, AllLayers, out); // inside the turned box's bounds only
    EXPECT_TRUE(out.empty());
}

TEST_F(CollisionWorldTest, OffsetScaleAndRotationPlaceTheShape) {
    ShapeDef s = Box({1, 0.5f});
    s.offset = {2, 0};
    BodyDef def;
    def.shape = s;
    def.rotation = 90;
    def.scale = {2, 1};
    BodyId id = world.CreateBody(def);
    std::vector<BodyId> out;
    // Offset (4, 0) after scale, turned to (0, 4); the box is 2 by 0.5, turned to stand upright.
    world.OverlapPoint({0, 4.9f}, AllLayers, out);
    EXPECT_EQ(out, std::vector<BodyId>{id});
    world.OverlapPoint({0.3f, 4}, AllLayers, out);
    EXPECT_TRUE(out.empty());
    // This is where the shape would sit if the offset were scaled but not turned.
    world.OverlapPoint({4, 0}, AllLayers, out);
    EXPECT_TRUE(out.empty());
    ShapeDef c = Circle(0.5f);
    // The new shape replaces the offset too, so the circle sits at the body's position with radius
    // 0.5 * 2 = 1.
    world.SetShape(id, c);
    world.OverlapPoint({0.9f, 0}, AllLayers, out); // the circle grows with the larger scale axis
    EXPECT_EQ(out, std::vector<BodyId>{id});
}

// The grid and the large-body path must find exactly the pairs a brute-force check finds.
TEST_F(CollisionWorldTest, BroadphaseFindsExactlyTheOverlappingPairs) {
    for (float cellSize : {0.1f, 1.0f, 3.0f, 100.0f}) {
        CollisionWorld w;
        w.SetCellSize(cellSize);
        // Leaves some pairs unseen, namely 0 with 0 and 1 with 2, so the comparison also covers
        // the layer filter.
        w.Layers().SetAll(false);
        w.SetLayerCollision(0, 1, true);
        w.SetLayerCollision(1, 1, true);
        w.SetLayerCollision(2, 2, true);
        w.SetLayerCollision(0, 2, true);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-15, 15), size(0.05f, 1.5f), angle(0, 360);
        struct Made {
            BodyId id;
            Physics::WorldShape shape;
            Vector2 displacement;
            int layer;
        };
        std::vector<Made> made;
        for (int i = 0; i < 500; ++i) {
            BodyDef def;
            def.position = {pos(rng), pos(rng)};
            def.layer = i % 3;
            def.isTrigger = true;
            def.rotation = angle(rng);
            if (i % 2) {
                def.shape.type = ShapeType::Box;
                // A few big ones take the large-body path at every cell size but the largest.
                def.shape.size = i % 50 == 1 ? Vector2{30, 4} : Vector2{size(rng), size(rng)};
            } else {
                def.shape.radius = size(rng) * 0.5f;
            }
            if (i % 5 == 0) {
                def.type = BodyType::Kinematic;
                def.velocity = {pos(rng) * 60, pos(rng) * 60};
            }
            // The expected shapes are built at the end of the step, because that is where contacts
            // are judged. Using the same arithmetic as the world keeps rounding from tipping a
            // borderline pair.
            Vector2 end = def.position + def.velocity * Dt; // as the world integrates it
            Physics::WorldShape shape = def.shape.type == ShapeType::Box
                                            ? Physics::MakeBox(end, def.shape.size, def.rotation)
                                            : Physics::MakeCircle(end, def.shape.radius);
            made.push_back({w.CreateBody(def), shape, end - def.position, def.layer});
        }
        w.Step(Dt);
        std::set<std::pair<std::uint32_t, std::uint32_t>> entered, expected;
        // Exits are left out: a pair that passes through within the step has both events, and the
        // enter alone stands for having met.
        for (const ContactEvent& e : w.Events())
            if (e.type == ContactEventType::TriggerEnter) entered.insert({e.bodyA.index, e.bodyB.index});
        int touchingNow = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            for (std::size_t j = i + 1; j < made.size(); ++j) {
                if (!w.LayersCollide(made[i].layer, made[j].layer)) continue;
                bool now = Physics::Overlaps(made[i].shape, made[j].shape);
                Vector2 rel = made[i].displacement - made[j].displacement;
                // Subtracting one displacement from the other treats the second body as standing
                // still, so a single sweep covers two moving bodies. With equal displacements only
                // the test at rest counts.
                bool swept = !rel.IsZero() && Physics::SweptOverlaps(made[i].shape, rel, made[j].shape);
                // Events name the lower index first, so this relies on later bodies having higher
                // indices, as they do in a world where nothing was destroyed.
                if (now || swept) expected.insert({made[i].id.index, made[j].id.index});
                touchingNow += now;
                // IsTouching reflects the end of the step only. A pair that merely swept through
                // has entered but is not touching.
                EXPECT_EQ(w.IsTouching(made[i].id, made[j].id), now) << cellSize << " " << i << " " << j;
            }
        }
        // Makes sure the random layout has enough real overlaps for the comparison to mean
        // something.
        EXPECT_GT(touchingNow, 50) << cellSize;
        EXPECT_EQ(entered, expected) << "cell size " << cellSize;
    }
}

// Big boxes that most bodies stand inside keep their pairs apart from the sorted list; what they report
// must not differ from what the same scene reports where no box is big enough for that (a coarse grid),
// step by step, through bodies crossing the edges, leaving, changing kind and layer, and the box itself
// being disabled, shrunk and grown again.
TEST_F(CollisionWorldTest, ContainerBoxesReportWhatOrdinaryPairsReport) {
    struct Scene {
        CollisionWorld w;
        std::vector<BodyId> ids;
        BodyId field, solidField;
    };
    auto build = [](Scene& s, float cellSize) {
        s.w.SetCellSize(cellSize);
        s.w.Layers().SetAll(false);
        s.w.SetLayerCollision(Field, PlayerMunition, true);
        s.w.SetLayerCollision(Field, Enemies, true);
        s.w.SetLayerCollision(Pickups, PlayerMunition, true);
        s.w.SetLayerCollision(PlayerMunition, Enemies, true);
        BodyDef def;
        def.shape.type = ShapeType::Box;
        def.shape.size = {20, 16};
        def.layer = Field;
        def.isTrigger = true;
        def.userData = 1000;
        s.field = s.w.CreateBody(def);
        // A solid one, turned, on another layer: collision begins and the exact test at every step.
        def.layer = Pickups;
        def.isTrigger = false;
        def.rotation = 30;
        def.position = {3, -2};
        def.userData = 1001;
        s.solidField = s.w.CreateBody(def);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(-14, 14), vel(-240, 240), size(0.05f, 0.8f);
        for (int i = 0; i < 300; ++i) {
            BodyDef b;
            b.position = {pos(rng), pos(rng)};
            b.type = i % 4 ? BodyType::Kinematic : BodyType::Static;
            b.velocity = {vel(rng), vel(rng)};
            b.shape.type = i % 3 ? ShapeType::Circle : ShapeType::Box;
            b.shape.radius = size(rng);
            b.shape.size = {size(rng), size(rng)};
            b.rotation = float(i * 13 % 360);
            b.isTrigger = i % 5 != 0;
            b.layer = i % 2 ? PlayerMunition : Enemies;
            b.userData = std::uint64_t(i);
            s.ids.push_back(s.w.CreateBody(b));
        }
    };
    auto act = [](Scene& s, int step) {
        for (std::size_t i = 0; i < s.ids.size(); ++i) {
            const BodyId id = s.ids[i];
            // Movers turn back now and then so that they cross the edges both ways.
            if ((int(i) + step) % 9 == 0) s.w.SetVelocity(id, s.w.GetVelocity(id) * -1.0f);
            if ((int(i) + step) % 23 == 0) s.w.SetEnabled(id, !s.w.IsEnabled(id));
            if ((int(i) * 7 + step) % 31 == 0) s.w.SetTrigger(id, !s.w.IsTrigger(id));
            if ((int(i) * 3 + step) % 37 == 0)
                s.w.SetLayer(id, s.w.GetLayer(id) == PlayerMunition ? Enemies : PlayerMunition);
            if ((int(i) + step) % 41 == 0) s.w.Teleport(id, {float(i % 30) - 15, float(step % 30) - 15}, 0);
        }
        if (step == 10) s.w.SetEnabled(s.field, false);
        if (step == 12) s.w.SetEnabled(s.field, true);
        ShapeDef small;
        small.type = ShapeType::Box;
        small.size = {20, 1}; // too thin to be a container at any cell size
        ShapeDef big = small;
        big.size = {20, 16};
        if (step == 15) s.w.SetShape(s.field, small);
        if (step == 18) s.w.SetShape(s.field, big);
        if (step == 20) s.w.DestroyBody(s.ids[7]);
    };
    Scene containers, ordinary;
    build(containers, 1.0f); // the two fields are 20 and 16 cells across: containers
    build(ordinary, 50.0f);  // a container would need 200 units: none
    int fieldEvents = 0;
    for (int step = 0; step < 30; ++step) {
        act(containers, step);
        act(ordinary, step);
        const Lines a = [&] {
            containers.w.Step(Dt);
            Lines out;
            for (const ContactEvent& e : containers.w.Events())
                out.push_back(Describe(e));
            return out;
        }();
        const Lines b = [&] {
            ordinary.w.Step(Dt);
            Lines out;
            for (const ContactEvent& e : ordinary.w.Events())
                out.push_back(Describe(e));
            return out;
        }();
        ASSERT_EQ(a, b) << "step " << step;
        for (const std::string& line : a)
            fieldEvents += line.find(" 1000") != std::string::npos || line.find(" 1001") != std::string::npos;
        for (std::size_t i = 0; i < containers.ids.size(); ++i)
            for (auto [x, y] : {std::pair{containers.field, ordinary.field},
                                std::pair{containers.solidField, ordinary.solidField}})
                ASSERT_EQ(containers.w.IsTouching(x, containers.ids[i]),
                          ordinary.w.IsTouching(y, ordinary.ids[i]))
                    << "step " << step << " body " << i;
    }
    EXPECT_GT(fieldEvents, 200);
}

TEST_F(CollisionWorldTest, DestroyedIdsStayInvalidAndMisuseIsLogged) {
    BodyId a = Add(Circle(0.5f), {0, 0}, Enemies, 1);
    world.DestroyBody(a);
    EXPECT_FALSE(world.IsValid(a));
    // Takes over the freed index, so the calls with the old id below would hit this body if only
    // the index were checked.
    BodyId b = Add(Circle(0.5f), {0, 0}, Enemies, 2);
    EXPECT_EQ(b.index, a.index);
    EXPECT_FALSE(world.IsValid(a));
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_EQ(world.BodyCount(), 1u);

    Log::Clear();
    world.SetTransform(a, {5, 5}, 0);
    world.DestroyBody(a);
    EXPECT_TRUE(Log::Contains("CollisionWorld: SetTransform was given a destroyed or unknown body."));
    EXPECT_TRUE(world.IsValid(b));
    EXPECT_EQ(world.GetPosition(b), Vector2(0, 0));

    BodyDef bad;
    // Layers run from 0 to 31, one bit each in a mask, so 32 is the first value out of range.
    bad.layer = 32;
    EXPECT_FALSE(world.IsValid(world.CreateBody(bad)));
    bad.layer = 0;
    bad.position = {std::nanf(""), 0};
    EXPECT_FALSE(world.IsValid(world.CreateBody(bad)));
    world.SetLayer(b, -1);
    EXPECT_EQ(world.GetLayer(b), Enemies);
    world.Step(std::nanf(""));
    EXPECT_TRUE(Log::Contains("CollisionWorld: Step needs a finite, non-negative time"));
    // One entry for each of the six misuses since the log was cleared: the move and the destroy
    // with an old id, two refused bodies, the refused layer and the step with a time that is not a
    // number.
    EXPECT_EQ(Log::Count(), 6u);
}

} // namespace
