/*
 * Plays waves through a test spawner in a small scene built from JSON and checks when, where and
 * in which order their enemies come into play. In the wave tests Build sets up the scene and fills
 * the spawner's wave list, Play launches a wave, and InPlay reads the active children of the pool
 * hierarchy, often after some frames have run. Build alone launches nothing, so a test hands the
 * wave to Play separately.
 */
#include "agents/Player.h"
#include "level/Level.h"
#include "movement/CurveMover.h"
#include "movement/SimpleMover.h"
#include "movement/WaypointMover.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "space/PlayField.h"
#include "spawning/SideSpawnableWaveData.h"
#include "spawning/SpawnSides.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <map>

namespace Orvane {
namespace {

using Testing::RootNamed;

// A play field from (-4, -6) to (4, 6), an enemy pool and a spawner counting `waves`, past start-up.
class WavesTest : public Testing::WorldTest {
protected:
    TestSpawner& Build(const std::vector<std::string>& waves) {
        Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
          { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] },
          { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
          { "name": "Spawner", "components": [ { "type": "TestSpawner" } ] } ] })");
        auto* spawner = RootNamed("Spawner")->GetComponent<TestSpawner>();
        for (const std::string& wave : waves)
            spawner->waves.emplace_back(MakeWave(wave), 1.0f);
        // The wave list is filled before this first frame, so the frame already finds every wave
        // in it.
        Testing::RunFrames(1);
        return *spawner;
    }
    // Active copies in the pool hierarchy, in the order they were put into play.
    std::vector<Engine::GameObject*> InPlay() {
        std::vector<Engine::GameObject*> out;
        for (const auto& child : EnemyPool::Instance()->PoolHierarchy()->Children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
};

using SpawnSidesTest = Testing::WorldTest;

// The boundary is 8 wide from x = -4, so ratio 0.25 along the bottom gives x = -4 + 0.25 * 8 = -2,
// and offset 2 gives y = -6 - 2 = -8. Ratios 1.5 and -1 are held to 1 and 0, which puts the left
// and right cases at y = 6 and y = -6.
TEST_F(SpawnSidesTest, PlacesJustOutsideEachSideAtTheClampedRatio) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
        { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] } ] })");
    struct Case {
        RectSide side;
        float offset, ratio;
        Engine::Vector2 position;
        FourDirection entry;
    } cases[] = {
        {RectSide::Top, 1, 0.5f, {0, 7}, FourDirection::Down},
        {RectSide::Bottom, 2, 0.25f, {-2, -8}, FourDirection::Up},
        {RectSide::Left, 1, 1.5f, {-5, 6}, FourDirection::Right},
        {RectSide::Right, 0.5f, -1, {4.5f, -6}, FourDirection::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames(c.side)[static_cast<int>(c.side)]);
        Engine::Vector3 p = SpawnSides::FindSpawnPosition(2, c.offset, c.side, c.ratio);
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
        EXPECT_FLOAT_EQ(p.z, -2); // depth 2, one unit between depth indices
        EXPECT_EQ(SpawnSides::FindFourDirectionByRectSide(c.side), c.entry);
    }
}

// Four enemies 0.5 seconds apart are due at 0, 0.5, 1 and 1.5 seconds. With no ratio given they
// are expected at the middle of the top side, one unit outside: x = 0, y = 6 + 1 = 7.
TEST_F(WavesTest, SideWaveLaunchesOnItsTimelineFromItsSideIntoTheField) {
    auto wave =
        MakeWave(R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 4, "TimeBetweenEnemies": 0.5,
        "spawnSide": "Top", "spawnSideOffset": 1, "depthIndex": 3,
        "EnemyTemplates": [ { "template": "weapons/Walker" } ] })");
    TestSpawner& spawner = Build({"{ \"type\": \"SideSpawnableWaveData\", \"NumberOfEnemiesToSpawn\": 4, "
                                  "\"EnemyTemplates\": [ { \"template\": \"weapons/Walker\" } ] }"});
    double start = Engine::Time::time();
    spawner.Play(wave);
    EXPECT_EQ(spawner.NumberOfWavesCurrentlyInLevel(), 1);
    std::vector<double> appeared{0};
    std::size_t seen = InPlay().size();
    EXPECT_EQ(seen, 1u); // the first at once
    // Two seconds reach past the last launch at 1.5. Two enemies appearing in the same frame would
    // add only one entry, and the size check after the loop would then fail.
    while (Engine::Time::time() - start < 2.0) {
        Testing::RunFrames(1);
        if (InPlay().size() > seen) {
            seen = InPlay().size();
            appeared.push_back(Engine::Time::time() - start);
        }
    }
    ASSERT_EQ(appeared.size(), 4u);
    // A launch is noticed only after a whole frame has run, so each time may be off by one frame,
    // a sixtieth of a second.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(appeared[i], 0.5 * static_cast<double>(i), 1 / 60.0 + 1e-6) << "enemy " << i;
    // The wave stops counting once its last enemy is launched, not when its enemies are gone: all
    // four are still active at the end of the test.
    EXPECT_EQ(spawner.NumberOfWavesCurrentlyInLevel(), 0);
    for (Engine::GameObject* enemy : InPlay()) {
        EXPECT_EQ(enemy->GetComponent<SimpleMover>()->InitialDirection(), FourDirection::Down);
        // Read up to two seconds after launch, yet compared with the spawn point, so this relies
        // on the Walker not moving by itself in this scene.
        Engine::Vector3 p = enemy->transform.position();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, 7);
        EXPECT_FLOAT_EQ(p.z, -3);
    }
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 4);
}

// Forty enemies at one per frame fit into the one second that is run. If the four sides are
// equally likely, the chance that one of them never comes up is about 4 * 0.75^40, or 1 in 25,000.
TEST_F(WavesTest, RandomSideEntersFromAnySideAlwaysIntoTheField) {
    const char* json =
        R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 40, "spawnSide": "Random",
        "spawnSideOffset": 1, "EnemyTemplates": [ { "template": "weapons/Walker" } ] })";
    TestSpawner& spawner = Build({json});
    spawner.Play(MakeWave(json));
    Testing::RunSeconds(1.0); // no delay between enemies: one per frame
    std::map<FourDirection, int> entries;
    for (Engine::GameObject* enemy : InPlay()) {
        FourDirection d = enemy->GetComponent<SimpleMover>()->InitialDirection();
        ++entries[d];
        Engine::Vector3 p = enemy->transform.position();
        // The field is centred on the origin, so a vector's magnitude is its distance from the
        // centre.
        Engine::Vector2 into = Directions::FourDirectionToVector2(d);
        // One step along the entry direction brings it closer to the field's centre.
        Engine::Vector2 at{p.x, p.y};
        EXPECT_LT((at + into).Magnitude(), at.Magnitude());
    }
    EXPECT_EQ(entries.size(), 4u);
}

// Each wave makes seven attempts, failed ones included. With three templates the index wraps twice
// and ends on the Walker again; with Walker and Rock the first attempt succeeds and the other six
// stay on the Rock, giving one enemy and six log lines.
TEST_F(WavesTest, TemplatesCycleInOrderAndAFailedAttemptKeepsItsIndex) {
    struct Case {
        const char* templates;
        std::vector<std::string> order;
    } cases[] = {
        {R"({ "template": "weapons/Walker" }, { "template": "weapons/Hopper" }, { "template": "weapons/Crawler" })",
         {"Walker", "Hopper", "Crawler", "Walker", "Hopper", "Crawler", "Walker"}},
        // The rock has no side-spawnable mover: its attempts fail, cost no delay and do not advance.
        {R"({ "template": "weapons/Walker" }, { "template": "weapons/Rock" })", {"Walker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templates);
        Testing::ResetWorld();
        std::string json =
            R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 7, "TimeBetweenEnemies": 0.1,
            "EnemyTemplates": [ )" +
            std::string(c.templates) + " ] }";
        TestSpawner& spawner = Build({json});
        std::vector<Engine::GameObject*> order;
        // Remembers each copy the first time it is seen, so one that leaves play later keeps its
        // place in the order.
        auto collect = [&] {
            for (Engine::GameObject* enemy : InPlay())
                if (std::find(order.begin(), order.end(), enemy) == order.end()) order.push_back(enemy);
        };
        spawner.Play(MakeWave(json));
        collect();
        // Sixty frames are about a second, past the last launch due at 6 * 0.1 = 0.6 seconds.
        for (int frame = 0; frame < 60; ++frame) {
            Testing::RunFrames(1);
            collect();
        }
        std::vector<std::string> walkersAndCo;
        for (Engine::GameObject* enemy : order)
            if (enemy->GetComponent<SimpleMover>()) walkersAndCo.push_back(enemy->Name());
        EXPECT_EQ(walkersAndCo, c.order);
    }
    EXPECT_EQ(
        Testing::CountLogLines("Spawner: Was unable to access the side spawnable mover of enemy: Rock."), 6);
}

TEST_F(WavesTest, CurveWavePlacesOnTheFirstPointAtItsDepth) {
    {
        std::string json = R"({ "type": "CurveWaveData", "NumberOfEnemiesToSpawn": 1, "depthIndex": 4,
            "EnemyTemplates": [ { "template": "weapons/Glider" } ] })";
        TestSpawner& spawner = Build({json});
        spawner.Play(MakeWave(json));
        ASSERT_EQ(InPlay().size(), 1u);
        // No frame has run since Play, so this is the placement itself, before any movement. Depth
        // index 4 becomes z = -4, and the mover's ZPos must agree with it.
        Engine::Vector3 p = InPlay()[0]->transform.position();
        EXPECT_FLOAT_EQ(p.x, 3);
        EXPECT_FLOAT_EQ(p.y, 4);
        EXPECT_FLOAT_EQ(p.z, -4);
        EXPECT_FLOAT_EQ(InPlay()[0]->GetComponent<CurveMover>()->ZPos, p.z);
    }
}

TEST_F(WavesTest, CurveEnemiesFlyTheirPathAndGoBackToThePoolAtItsEnd) {
    std::string json = R"({ "type": "CurveWaveData", "NumberOfEnemiesToSpawn": 2, "TimeBetweenEnemies": 0.25,
        "EnemyTemplates": [ { "template": "weapons/Swoop" } ] })";
    TestSpawner& spawner = Build({json});
    spawner.Play(MakeWave(json));
    // The second enemy is due at 0.25 seconds, so by now it has only just set out.
    Testing::RunSeconds(0.3);
    ASSERT_EQ(InPlay().size(), 2u);
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 2);
    // Both on the curve, the first further along; neither has reached its end.
    Engine::Vector3 first = InPlay()[0]->transform.position(), second = InPlay()[1]->transform.position();
    // The path starts at (0, 5) and leads down and to the right, so a lower y means further along.
    // This counts on InPlay giving the enemies in launch order.
    EXPECT_LT(first.y, second.y);
    EXPECT_GT(first.x, 0.5f);
    Testing::RunSeconds(1.5);
    EXPECT_TRUE(InPlay().empty());
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 0);
    // A copy that comes back starts at the path's beginning again.
    spawner.Play(MakeWave(json));
    ASSERT_FALSE(InPlay().empty());
    EXPECT_EQ(InPlay()[0]->transform.position(), (Engine::Vector3{0, 5, 0}));
    EXPECT_FLOAT_EQ(InPlay()[0]->GetComponent<CurveMover>()->DistanceTraveled(), 0);
}

TEST_F(WavesTest, WaypointEnemiesStartOnTheirFirstWaypointAtTheWavesDepth) {
    std::string json = R"({ "type": "WaypointWaveData", "NumberOfEnemiesToSpawn": 1, "depthIndex": 2,
        "EnemyTemplates": [ { "template": "weapons/Patroller" } ] })";
    TestSpawner& spawner = Build({json});
    spawner.Play(MakeWave(json));
    ASSERT_EQ(InPlay().size(), 1u);
    Engine::GameObject* patroller = InPlay()[0];
    EXPECT_EQ(patroller->transform.position(), (Engine::Vector3{1, 5, -2}));
    EXPECT_FLOAT_EQ(patroller->GetComponent<WaypointMover>()->ZPos, -2);
    Testing::RunSeconds(0.4); // waiting at the first waypoint
    EXPECT_EQ(patroller->transform.position(), (Engine::Vector3{1, 5, -2}));
    Testing::RunSeconds(2);
    // After 2.4 seconds in all the patroller has come down from (1, 5) to about (1, 0). Only y,
    // the axis it moves along, gets a wide tolerance; x and the depth must hold.
    Engine::Vector3 p = patroller->transform.position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 0, 0.35f);
    EXPECT_FLOAT_EQ(p.z, -2);
}

// An empty reference starts no wave: the count stays at 0 and exactly one line about it is logged.
TEST_F(WavesTest, EmptyWaveDataIsReportedAndNotCounted) {
    TestSpawner& spawner = Build({});
    spawner.Play({});
    EXPECT_EQ(spawner.NumberOfWavesCurrentlyInLevel(), 0);
    EXPECT_EQ(Testing::CountLogLines("Spawner: an empty wave data has somehow been passed to the spawner."),
              1);
}

} // namespace
} // namespace Orvane
