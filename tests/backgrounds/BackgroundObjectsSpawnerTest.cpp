/*
 * Builds small vertical levels around one spawner and checks what it sends across the field: how
 * many objects, in which order, from which side, how fast, and how copies move between its queues
 * and the field. Start assembles the scene from the layer JSON a test supplies, and Live tells
 * objects under way from queued ones by their active state. Several tests let the timed spawning
 * run in simulated time, one requests objects directly through SpawnObject, and the bound
 * MostLiveAtOnce is tested without a scene. Tests that build more than one scene call ResetWorld
 * before the next.
 */
#include "backgrounds/BackgroundObjectsSpawner.h"
#include "core/ProjectConstants.h"
#include "movement/MoverRotator.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/scene/World.h"
#include "space/PlayField.h"
#include "support/HeapAllocations.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Orvane;

namespace {

// A vertical level whose play field (and viewfield) runs from (-5, -10) to (5, 10), a despawning field
// one unit around it, and a spawner with the layers given.
class BackgroundObjectsSpawnerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        // The 1:2 screen gives the play field of 10 by 20 units from which the positions and times
        // below are worked out.
        Engine::Graphics::SetScreenSize(500, 1000);
        // Objects that leave are noticed by contact between these two layers, so the pair has to
        // be allowed to collide.
        Engine::Physics2D::World().SetLayerCollision(ProjectLayers::DespawningField,
                                                     ProjectLayers::BackgroundObjects, true);
    }
    void TearDown() override {
        // The screen size is global and would carry over into later tests.
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }
    // `layers` is a whole JSON array, pasted in as it stands; fields it leaves out take the
    // layer's defaults. The returned spawner belongs to the scene, so the reference must not be
    // used after ResetWorld.
    BackgroundObjectsSpawner& Start(const std::string& layers) {
        Testing::BuildScene(R"({"objects": [
          {"name": "Level", "components": [{"type": "Level"}]},
          {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "LevelCamera"}]},
          {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [
              {"Backgrounds": [{"Template": {"template": "space/A"}, "Count": 3}], "Speed": 0}]}]},
          {"name": "Play Field", "components": [{"type": "PlayField"}]},
          {"name": "Despawning Field", "components": [{"type": "DespawningField", "offset": 1}]},
          {"name": "Drifters", "components": [{"type": "BackgroundObjectsSpawner", "RandomObjectsLayers": )" +
                            layers + "}]}]}");
        BackgroundObjectsSpawner* spawner = BackgroundObjectsSpawner::Instance();
        EXPECT_NE(spawner, nullptr);
        return *spawner;
    }
    // The live copies, in the order of the layer hierarchy's children.
    static std::vector<Engine::GameObject*> Live(const char* layerName = "Layer00") {
        std::vector<Engine::GameObject*> live;
        Engine::GameObject* layer = Engine::World::ActiveScene().Find(
            std::string(BackgroundObjectsSpawner::HierarchyName) + "/" + layerName);
        if (!layer) return live;
        // The master copy and the queued copies are children of the same hierarchy but inactive,
        // so only active ones count.
        for (const auto& child : layer->Children())
            if (child->activeSelf()) live.push_back(child.get());
        return live;
    }
};

} // namespace

TEST_F(BackgroundObjectsSpawnerTest, AFiniteLayerSendsOneMoreThanItsSpawnCount) {
    struct Case {
        int spawnCount, expected;
    } cases[] = {{0, 1}, {3, 4}, {5, 6}};
    for (const Case& c : cases) {
        Testing::ResetWorld();
        // Speed 0 keeps every object where it appeared, so the live count must equal the spawned
        // count. PoolLimit 2 is below the largest counts expected, so the limit must not hold
        // spawning back.
        BackgroundObjectsSpawner& spawner =
            Start(R"([{"Templates": [{"template": "drifters/Rock"}], "PoolLimit": 2, "SpawnCount": )" +
                  std::to_string(c.spawnCount) +
                  R"(, "WaitTimeBeforeFirstSpawn": 0.5, "WaitTimeBetweenSpawns": 0.25, "Speed": 0}])");
        Testing::RunSeconds(0.4);
        EXPECT_EQ(spawner.SpawnedCount(), 0) << c.spawnCount;
        // Long enough for the largest case: six objects, the first at 0.5 s and then one every
        // 0.25 s, are all out by 1.75 s.
        Testing::RunSeconds(5);
        EXPECT_EQ(spawner.SpawnedCount(), c.expected) << c.spawnCount;
        EXPECT_EQ(Live().size(), static_cast<std::size_t>(c.expected)) << c.spawnCount;
    }
}

TEST_F(BackgroundObjectsSpawnerTest, TemplatesComeInTurnAndInfiniteLayersKeepGoing) {
    BackgroundObjectsSpawner& spawner = Start(R"([{"Templates": [{"template": "drifters/Rock"},
        {"template": "drifters/Cloud"}, {"template": "drifters/Dust"}], "IsSpawningInfinitely": true,
        "WaitTimeBetweenSpawns": 1, "Speed": 0}])");
    std::vector<std::string> order;
    std::set<const Engine::GameObject*> seen;
    for (int second = 0; second < 7; ++second) {
        Testing::RunSeconds(1);
        // Nothing moves away at speed 0, so the list repeats the earlier objects each second; a
        // pointer not met before marks a new arrival.
        for (Engine::GameObject* o : Live())
            if (seen.insert(o).second) order.push_back(o->Name());
    }
    const std::vector<std::string> expected = {"Layer00Rock",  "Layer00Cloud", "Layer00Dust", "Layer00Rock",
                                               "Layer00Cloud", "Layer00Dust",  "Layer00Rock"};
    EXPECT_EQ(order, expected);
    // The first object comes at once, without a wait, so seven seconds show the arrivals of
    // seconds 0 to 6. The eighth is due at second 7 and falls in this extra tenth.
    Testing::RunSeconds(0.1);
    EXPECT_EQ(spawner.SpawnedCount(), 8);
}

TEST_F(BackgroundObjectsSpawnerTest, ObjectsEnterFromTheirSideAndCrossAwayFromIt) {
    struct Case {
        const char* side;
        Engine::Vector2 at, heading;
    } cases[] = {
        {"Top", {0, 11}, {0, -1}}, // offset 1 above the top, half way along
        {"Bottom", {0, -11}, {0, 1}},
        {"Left", {-6, 0}, {1, 0}},
        {"Right", {6, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Testing::ResetWorld();
        Start(std::string(R"([{"Templates": [{"template": "drifters/Rock"}], "spawnSide": ")") + c.side +
              R"(", "spawnSideOffset": 1, "spawnPosition": 0.5, "depthIndex": 3, "Speed": 2,
              "ZRotationSpeed": 90, "Scale": [1.5, 1.5, 1]}])");
        Testing::RunFrames(2); // placed during the second frame, after the movers ran
        ASSERT_EQ(Live().size(), 1u);
        Engine::GameObject* rock = Live().front();
        const Engine::Vector3 start = rock->transform.position();
        EXPECT_NEAR(start.x, c.at.x, 1e-3f);
        EXPECT_NEAR(start.y, c.at.y, 1e-3f);
        EXPECT_NEAR(start.z, SpawnSides::FindSpawnZPosition(3), 1e-4f);
        EXPECT_EQ(rock->transform.localScale.x, 1.5f);
        EXPECT_EQ(rock->Layer(), ProjectLayers::BackgroundObjects);
        Testing::RunSeconds(1);
        const Engine::Vector3 later = rock->transform.position();
        // Speed 2 for one second is 2 units along the heading, and the zero component of the
        // heading checks that there is no sideways drift. The tolerance leaves room for a frame
        // more or less, which is 0.033 units at 60 frames a second.
        EXPECT_NEAR(later.x - start.x, c.heading.x * 2, 0.05f);
        EXPECT_NEAR(later.y - start.y, c.heading.y * 2, 0.05f);
        EXPECT_NEAR(rock->transform.rotation(), 90, 2.0f);
    }
}

TEST_F(BackgroundObjectsSpawnerTest, RandomSidesSpeedsAndScalesStayInTheirRanges) {
    // The 60 s wait before the first spawn keeps the timed spawning out of the way, so the live
    // objects are exactly the 40 requested below.
    BackgroundObjectsSpawner& spawner =
        Start(R"([{"Templates": [{"template": "drifters/Rock"}], "PoolLimit": 40,
        "WaitTimeBeforeFirstSpawn": 60,
        "spawnSide": "Random", "spawnSideOffset": 1, "isRandomSpawnPosition": true, "minRandomSpawnPosition": 0.2,
        "maxRandomSpawnPosition": 0.8, "IsRandomSpeed": true, "MinRandomSpeed": 1, "MaxRandomSpeed": 3,
        "IsRandomScale": true, "MinRandomScale": 0.5, "MaxRandomScale": 2}])");
    Testing::RunFrames(1);
    for (int i = 0; i < 40; ++i)
        ASSERT_NE(spawner.SpawnObject(0, "Layer00Rock"), nullptr);
    std::set<RectSide> sides;
    const auto live = Live();
    ASSERT_EQ(live.size(), 40u);
    for (Engine::GameObject* o : live) {
        const MoverRotator* mover = o->GetComponent<MoverRotator>();
        ASSERT_NE(mover, nullptr);
        // The side drawn at random is recorded on the mover, which lets the position be checked
        // against it.
        sides.insert(mover->SpawnSide);
        EXPECT_GE(mover->Speed, 1.0f);
        EXPECT_LE(mover->Speed, 3.0f);
        const Engine::Vector3 s = o->transform.localScale;
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 2.0f);
        EXPECT_EQ(s.x, s.y); // one factor on every axis
        EXPECT_EQ(s.x, s.z);
        // Outside the play field, on the drawn side, within the middle of it.
        const Engine::Vector3 p = o->transform.position();
        const bool outside = p.x < -5 || p.x > 5 || p.y < -10 || p.y > 10;
        EXPECT_TRUE(outside) << p.x << "," << p.y;
        if (mover->SpawnSide == RectSide::Top || mover->SpawnSide == RectSide::Bottom) {
            // The top and bottom edges run from -5 to 5, so the fractions 0.2 and 0.8 of their 10
            // units give -3 and 3.
            EXPECT_GE(p.x, -3.0f - 1e-3f);
            EXPECT_LE(p.x, 3.0f + 1e-3f);
        }
    }
    // If the four sides are equally likely, the chance that 40 draws miss one is about 4 in
    // 100,000.
    EXPECT_EQ(sides.size(), 4u);
}

TEST_F(BackgroundObjectsSpawnerTest, ExtraRequestsGrowThePoolAndLeavingObjectsComeBackToIt) {
    BackgroundObjectsSpawner& spawner = Start(R"([{"Templates": [{"template": "drifters/Rock"}],
        "PoolLimit": 1, "SpawnCount": 2, "WaitTimeBetweenSpawns": 0.1, "Speed": 12}])");
    EXPECT_EQ(spawner.QueuedCount("Layer00Rock"), 1u);
    // SpawnCount 2 sends three objects, at about 0, 0.1 and 0.2 s, so all are out by now.
    Testing::RunSeconds(0.25);
    EXPECT_EQ(Live().size(), 3u); // faster than they leave: the pool made copies for all three
    EXPECT_EQ(spawner.QueuedCount("Layer00Rock"), 0u);
    // 36 units of travel, against a field 20 units high with a margin of one around it.
    Testing::RunSeconds(3); // at 12 units a second they are past the bottom
    EXPECT_TRUE(Live().empty());
    // All three are kept, although PoolLimit is 1: a pool that has grown does not shrink when its
    // objects return.
    EXPECT_EQ(spawner.QueuedCount("Layer00Rock"), 3u);
    const auto* layer =
        Engine::World::ActiveScene().Find(std::string(BackgroundObjectsSpawner::HierarchyName) + "/Layer00");
    ASSERT_NE(layer, nullptr);
    // The master copy and three pooled copies, all under the layer's hierarchy.
    EXPECT_EQ(layer->Children().size(), 4u);
}

// Slow objects sent often pile up on their way across: the pool holds back, at load, copies for the most that
// can be crossing at once, so that however long the level runs, none is made in play.
TEST_F(BackgroundObjectsSpawnerTest, CopiesForTheMostThatCanCrossAtOnceAreMadeAtLoad) {
    Start(R"([{"Templates": [{"template": "drifters/Rock"}], "PoolLimit": 1, "IsSpawningInfinitely": true,
        "IsRandomWaitTime": true, "MinRandomTime": 0.5, "MaxRandomTime": 0.8, "IsRandomSpeed": true,
        "MinRandomSpeed": 2, "MaxRandomSpeed": 3}])");
    // What the start-up pass allocates is left out of the count.
    Testing::RunFrames(2); // the start-up pass
    long made = 0;
    std::size_t most = 0;
    for (int second = 0; second < 30; ++second) {
        // The count is taken around RunSeconds alone, because Live() fills a vector and its
        // allocations would be counted as the spawner's.
        const long before = Testing::HeapAllocations();
        Testing::RunSeconds(1);
        made += Testing::HeapAllocations() - before;
        most = std::max(most, Live().size());
    }
    EXPECT_EQ(made, 0);
    // Crossing some 20 units at speed 2 to 3 takes about 7 to 10 s, and one object comes every 0.5
    // to 0.8 s, so around a dozen are under way together.
    EXPECT_GT(most, 10u); // far more than the pool limit were on their way at once
}

// The bound itself: how many of one template can be on their way at once.
TEST(BackgroundObjectsCrossing, MostLiveAtOnceFollowsSpeedSpacingOrderAndCount) {
    // The expected figures are the whole spacings that fit into one crossing, plus two. At speed
    // 1, 20 units take 20 s; one every 2 s gives 10 + 2 = 12. With three templates in turn each
    // comes every 6 s, giving 3 + 2 = 5, while in random order one template may come every time,
    // so it needs the full 12. A finite layer is held to SpawnCount + 1, and -1 means that no
    // bound exists.
    struct Case {
        const char* what;
        float speed, wait, distance;
        int templates;
        bool randomOrder, infinite;
        int spawnCount, expected;
    } cases[] = {
        {"20 s across, one every 2 s", 1, 2, 20, 1, false, true, 0, 12},
        {"three in turn: each every 6 s", 1, 2, 20, 3, false, true, 0, 5},
        {"three at random: any may come each time", 1, 2, 20, 3, true, true, 0, 12},
        {"a finite layer sends no more than it has", 1, 2, 20, 1, false, false, 2, 3},
        {"standing still: no bound", 0, 2, 20, 1, false, true, 0, -1},
        {"no pause: no bound", 1, 0, 20, 1, false, true, 0, -1},
        {"beyond the cap", 1, 0.01f, 1000, 1, false, true, 0, BackgroundObjectsSpawner::MaxCopiesPerTemplate},
    };
    for (const Case& c : cases) {
        // The random speed and random wait stay at their defaults here, so the bound rests on the
        // fixed Speed and WaitTimeBetweenSpawns.
        BackgroundObjectsLayer layer;
        layer.Speed = c.speed;
        layer.WaitTimeBetweenSpawns = c.wait;
        layer.IsSpawningInfinitely = c.infinite;
        layer.SpawnCount = c.spawnCount;
        EXPECT_EQ(BackgroundObjectsSpawner::MostLiveAtOnce(layer, c.distance, c.templates, c.randomOrder),
                  c.expected)
            << c.what;
    }
}

TEST_F(BackgroundObjectsSpawnerTest, ATemplateTwiceInALayerIsPooledOnceAndReported) {
    BackgroundObjectsSpawner& spawner = Start(R"([{"Templates": [{"template": "drifters/Rock"},
        {"template": "drifters/Rock"}], "PoolLimit": 2, "SpawnCount": 0, "WaitTimeBeforeFirstSpawn": 9}])");
    // Two copies and not four: the second mention of the template adds none. The 9 s wait makes
    // sure that none has left the queue yet.
    EXPECT_EQ(spawner.QueuedCount("Layer00Rock"), 2u);
    EXPECT_EQ(Testing::CountLogLines("BackgroundObjectsSpawner: You seem to have added the same object"), 2);
    // A second layer has its own names and hierarchy.
    Testing::ResetWorld();
    BackgroundObjectsSpawner& two = Start(R"([{"Templates": [{"template": "drifters/Rock"}]},
        {"Templates": [{"template": "drifters/Rock"}], "PoolLimit": 3}])");
    // Queue names start with the layer's number, so the same template in two layers has two
    // separate queues. The first layer gives no PoolLimit and gets one copy, the second gets its
    // three.
    EXPECT_EQ(two.QueuedCount("Layer00Rock"), 1u);
    EXPECT_EQ(two.QueuedCount("Layer01Rock"), 3u);
}

TEST_F(BackgroundObjectsSpawnerTest, AnEndlessLayerWithoutAWaitIsRefused) {
    // The layer names no wait, and an endless layer without a pause has no limit on what it sends,
    // the case for which MostLiveAtOnce answers -1. It is refused with an exception while the
    // scene is being built, before a frame can run. The engine's BuildScene is called directly,
    // since the spawner alone is enough to show this.
    EXPECT_ANY_THROW(Engine::BuildScene(nlohmann::json::parse(R"({"objects": [{"name": "Drifters",
        "components": [{"type": "BackgroundObjectsSpawner", "RandomObjectsLayers": [{"Templates": [
        {"template": "drifters/Rock"}], "IsSpawningInfinitely": true}]}]}]})"),
                                        "test.json"));
}
