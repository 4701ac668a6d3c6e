/*
 * Checks how the enemy pool fills itself from the waves of the spawners in a scene and from ground
 * enemies placed by hand under it. The fixture builds a scene from JSON text, gives the waves to
 * the spawners and runs one frame, in which the pool counts and queues. The tests then read counts
 * and queues by template name, or drive Spawn and Despawn and watch the number of enemies in play,
 * the last-one-gone event and the tally of destroyed enemies. Waves have to reach the spawners
 * before that first frame.
 */
#include "pools/EnemyPool.h"
#include "backgrounds/Treadmill.h"
#include "core/ProjectConstants.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "space/GroundEnemiesSpawningField.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"
#include "weapons/TestEnemy.h"

namespace Orvane {
namespace {

using Testing::RootNamed;

// Builds the JSON of one wave. The pool takes the enemy count per listed template, not for the
// wave as a whole: WaveJson(6, {"Hopper", "Crawler"}) makes it count 6 of each.
std::string WaveJson(int enemies, std::initializer_list<const char*> templates,
                     const char* kind = "SideSpawnableWaveData") {
    std::string list;
    // The separator goes in front of an entry once the list holds something, since JSON allows no
    // trailing comma.
    for (const char* t : templates)
        list += std::string(list.empty() ? "" : ", ") + R"({ "template": "weapons/)" + t + R"(" })";
    return R"({ "type": ")" + std::string(kind) + R"(", "NumberOfEnemiesToSpawn": )" +
           std::to_string(enemies) + R"(, "EnemyTemplates": [ )" + list + " ] }";
}

class EnemyPoolTest : public Testing::WorldTest {
protected:
    // Each inner list of `spawners` becomes one TestSpawner holding those waves. `grounds` is a
    // JSON array used as the pool's own children, which is where hand-placed ground enemies
    // belong. The pool returned is owned by the scene.
    EnemyPool& BuildPool(const std::vector<std::vector<std::string>>& spawners, int poolLimit = 10,
                         const std::string& grounds = "[]", bool treadmill = true) {
        std::string objects =
            R"({ "name": "Adversaries", "components": [ { "type": "EnemyPool", "poolLimit": )" +
            std::to_string(poolLimit) + R"( } ], "children": )" + grounds + " }";
        for (std::size_t i = 0; i < spawners.size(); ++i)
            objects += R"(, { "name": "Spawner )" + std::to_string(i) +
                       R"(", "components": [ { "type": "TestSpawner" } ] })";
        // Placeholders and live ground enemies are looked up under these root objects by their
        // exact names, so a test of ground enemies needs all three.
        if (treadmill)
            objects += R"(, { "name": "Treadmill", "components": [ { "type": "Treadmill" } ] },
                          { "name": "----- Placeholders On Treadmill -----" },
                          { "name": "----- Ground Enemies On Treadmill -----" })";
        Testing::BuildScene(R"({ "objects": [ )" + objects + " ] }");
        // The spawners exist only once the scene is built, so their waves are added here and not
        // in the JSON.
        for (std::size_t i = 0; i < spawners.size(); ++i) {
            auto* spawner = RootNamed("Spawner " + std::to_string(i))->GetComponent<TestSpawner>();
            for (const std::string& wave : spawners[i])
                spawner->waves.emplace_back(MakeWave(wave), 1.0f);
        }
        // The pool reads the waves during this frame; before it there is nothing to count.
        Testing::RunFrames(1);
        return *EnemyPool::Instance();
    }
};

// Walker is counted across both spawners, 3 + 4 = 7, but only 5 copies are queued because of the
// pool limit. Glider's 2 lie under the limit and are queued in full, and an unknown name reads as
// 0 in both.
TEST_F(EnemyPoolTest, CountsEveryTemplateOfEveryWaveAndCapsTheQueueAtThePoolLimit) {
    EnemyPool& pool = BuildPool({{WaveJson(3, {"Walker"}), WaveJson(6, {"Hopper", "Crawler"})},
                                 {WaveJson(4, {"Walker"}), WaveJson(2, {"Glider"}, "CurveWaveData")}},
                                5);
    struct Case {
        const char* name;
        int count;
        std::size_t queued;
    } cases[] = {{"Walker", 7, 5}, {"Hopper", 6, 5}, {"Crawler", 6, 5}, {"Glider", 2, 2}, {"Nobody", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(pool.AdversaryCount(c.name), c.count) << c.name;
        EXPECT_EQ(pool.QueuedCount(c.name), c.queued) << c.name;
    }
    EXPECT_TRUE(pool.EnemyByName().empty()); // none of them is an agent
}

// A null slot costs one log line naming the wave and leaves the other slots alone: Walker still
// gets its 2.
TEST_F(EnemyPoolTest, EmptyTemplateSlotsAreReportedAndSkipped) {
    EnemyPool& pool = BuildPool({{R"({ "type": "WaypointWaveData", "name": "Gap", "NumberOfEnemiesToSpawn": 2,
                                      "EnemyTemplates": [ null, { "template": "weapons/Walker" } ] })"}});
    EXPECT_EQ(pool.AdversaryCount("Walker"), 2);
    EXPECT_EQ(Testing::CountLogLines(
                  "EnemyPool: waypoint wave named: Gap is missing its enemies in the enemy prefabs slots."),
              1);
}

// "Tank", "Tank (1)" and "Tank (2)" are counted as one key, so a copy's number suffix must not
// reach the pool's names. Crate is no agent and is logged instead of pooled.
TEST_F(EnemyPoolTest, HandPlacedGroundEnemiesShareAKeyAndBecomePlaceholders) {
    EnemyPool& pool = BuildPool({{WaveJson(2, {"Raider"})}}, 10, R"J([
        { "name": "Tank", "position": [1, 20, 0], "components": [ { "type": "TestEnemy" } ] },
        { "name": "Tank (1)", "position": [2, 30, 0], "components": [ { "type": "TestEnemy" } ] },
        { "name": "Tank (2)", "position": [3, 40, 0], "components": [ { "type": "TestEnemy" } ] },
        { "name": "Crate", "position": [0, 50, 0] } ])J");
    EXPECT_EQ(pool.AdversaryCount("Tank"), 3);
    EXPECT_EQ(pool.QueuedCount("Tank"), 3u);
    EXPECT_EQ(pool.AdversaryCount("Raider"), 2);
    // Only agents are indexed for the other pools.
    ASSERT_EQ(pool.EnemyByName().size(), 2u);
    EXPECT_NE(pool.FindEnemyByName("Tank"), nullptr);
    EXPECT_NE(pool.FindEnemyByName("Raider"), nullptr);
    EXPECT_EQ(
        Testing::CountLogLines("nested a game object named: Crate which is neither an enemy nor a boss"), 1);

    Testing::RunFrames(1); // the hand-placed objects are gone at the end of the frame
    EXPECT_TRUE(RootNamed("Adversaries")->Children().empty());
    Engine::GameObject* placeholders = RootNamed("----- Placeholders On Treadmill -----");
    ASSERT_EQ(placeholders->Children().size(), 3u);
    // Placeholders keep the order and the heights of the objects they replace: 20, 30, 40.
    float y = 20;
    for (const auto& placeholder : placeholders->Children()) {
        EXPECT_EQ(placeholder->Name(), "Tank");
        EXPECT_EQ(placeholder->Layer(), ProjectLayers::EnemyPlaceholders);
        EXPECT_FLOAT_EQ(placeholder->transform.position().y, y);
        EXPECT_TRUE(placeholder->GetComponent<Engine::CircleCollider2D>()->isTrigger);
        y += 10;
    }

    // The spawning field turns a placeholder into a live copy riding with the ground.
    Engine::GameObject* field = Engine::GameObject::Create("Ground Field");
    auto* spawningField = field->AddComponent<GroundEnemiesSpawningField>();
    Engine::GameObject* first = placeholders->Children().front().get();
    // Calling the handler directly stands in for a physics contact, so the test needs no moving
    // bodies.
    spawningField->OnTriggerEnter2D(*first->GetComponent<Engine::Collider2D>());
    EXPECT_EQ(pool.NumberOfActiveEnemies(), 1);
    Engine::GameObject* ground = RootNamed("----- Ground Enemies On Treadmill -----");
    ASSERT_EQ(ground->Children().size(), 1u);
    EXPECT_EQ(ground->Children().front()->Name(), "Tank");
    EXPECT_FLOAT_EQ(ground->Children().front()->transform.position().y, 20);
    // After a frame the used placeholder is gone, which leaves 2 of the 3.
    Testing::RunFrames(1);
    EXPECT_EQ(placeholders->Children().size(), 2u);
}

// With no treadmill there is nothing for placeholders to ride on. That is logged once, and the
// hand-placed originals are removed all the same.
TEST_F(EnemyPoolTest, WithoutATreadmillNoPlaceholderRidesAndTheGroundEnemiesStillGo) {
    BuildPool({}, 10, R"([ { "name": "Tank", "components": [ { "type": "TestEnemy" } ] } ])", false);
    EXPECT_EQ(
        Testing::CountLogLines("EnemyPool: Was unable to find scrolling background instance, ground enemies "
                               "placeholders were not created."),
        1);
    Testing::RunFrames(1);
    EXPECT_TRUE(RootNamed("Adversaries")->Children().empty());
}

TEST_F(EnemyPoolTest, CopiesACrowdAddsAreMadeAtLoadAndEveryCopyCountsInTheDestroyedTally) {
    EnemyPool& pool = BuildPool({{WaveJson(4, {"Raider"})}});
    EXPECT_EQ(pool.QueuedCount("Raider"), 4u);
    EXPECT_EQ(pool.ReservedCount("Raider"), 4u);
    const std::size_t atLoad = pool.PoolHierarchy()->Children().size();
    // The queue, then the reserve, then a copy made now: each is an enemy the tally counts when it falls.
    std::vector<Engine::GameObject*> raiders;
    for (int i = 0; i < 9; ++i)
        raiders.push_back(pool.Spawn("Raider"));
    // Nine spawns use the 4 queued and the 4 held-back copies first, so just the ninth adds an
    // object to the hierarchy.
    EXPECT_EQ(pool.PoolHierarchy()->Children().size(), atLoad + 1);
    EXPECT_EQ(pool.ReservedCount("Raider"), 0u);
    Testing::RunFrames(1);
    // The tally comes from a static call and does not start over with this pool, so the test
    // compares it with its value before the hits.
    const int before = SpawnerBase::EnemiesDestroyed();
    for (Engine::GameObject* raider : raiders) {
        ASSERT_NE(raider, nullptr);
        raider->GetComponent<TestEnemy>()->TakeHit(100);
        // The copy is inactive as soon as the hit returns; no frame has to pass.
        EXPECT_FALSE(raider->activeSelf());
    }
    EXPECT_EQ(SpawnerBase::EnemiesDestroyed() - before, 9);
}

// The event belongs to the moment the count reaches zero: going from 2 to 1 raises nothing, from 1
// to 0 raises it once. A spawn that gives nothing must leave the count as it was, or zero would
// not be reached.
TEST_F(EnemyPoolTest, CountsEnemiesInPlayAndAnnouncesTheLastOneGoneOnce) {
    EnemyPool& pool = BuildPool({{WaveJson(3, {"Walker"})}});
    RaiseCounter allGone;
    pool.OnAllEnemiesDespawned.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&allGone));
    Engine::GameObject* a = pool.Spawn("Walker");
    Engine::GameObject* b = pool.Spawn("Walker");
    EXPECT_EQ(pool.NumberOfActiveEnemies(), 2);
    Engine::Log::Clear();
    EXPECT_EQ(pool.Spawn("Nobody"), nullptr);
    EXPECT_EQ(pool.NumberOfActiveEnemies(), 2);
    pool.Despawn(*a);
    EXPECT_EQ(allGone.Count(), 0);
    pool.Despawn(*b);
    EXPECT_EQ(allGone.Count(), 1);
    EXPECT_EQ(b->Parent(), pool.PoolHierarchy());

    // A stranger still lowers the count (and is refused by the queue).
    Engine::GameObject* stranger = Engine::GameObject::Create("Stranger");
    pool.Despawn(*stranger);
    // The count is lowered before it is known whether the object belongs here, so it can go below
    // zero. Passing from 0 to -1 does not raise the event again.
    EXPECT_EQ(pool.NumberOfActiveEnemies(), -1);
    EXPECT_EQ(allGone.Count(), 1);
}

} // namespace
} // namespace Orvane
