/*
 * Checks the base class that pools share: filling, spawning, growing, holding copies in reserve
 * and taking them back. TestPool is a small pool that fills from a list in its JSON, and PoolProbe
 * rides on the copies to show where they were cloned from and how often they were enabled.
 * MakePool builds a scene with one such pool, runs the frame in which it fills and clears the log.
 * Spawned copies stay under the pool's hierarchy, so its number of children tells how many objects
 * the pool has made, the master copies among them.
 */
#include "pools/PoolBase.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/World.h"
#include "pools/GoCount.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Testing {
// Has to be kept in step with the header by hand, as the header is not included here.
long HeapAllocations(); // support/HeapAllocations.h, included by HeapAllocations.cpp
}

namespace Orvane {

// Rides on every pooled test copy: its tag shows which object a copy was cloned from.
class PoolProbe : public Engine::Component {
    ENGINE_COMPONENT(PoolProbe)
public:
    // Makes the tag part of the template's data, which is how "twin" can mark a copy of the second
    // Spark template.
    void Reflect(Engine::Fields& f) override { f.Field("tag", tag); }
    // Copies are made switched off, so a copy spawned for the first time must show exactly 1 here.
    void OnEnable() override { ++enables; }
    std::string tag;
    int enables = 0;
};
// Registration lets scene and template JSON name the component by its type.
ENGINE_REGISTER_COMPONENT(PoolProbe);

// The smallest concrete pool: pools its designer list at stage 2, the way the real pools fill.
class TestPool : public PoolBase {
    ENGINE_COMPONENT(TestPool)
public:
    static constexpr const char* HierarchyName = "----- Pooled Test -----";
    void Reflect(Engine::Fields& f) override { f.Field("pooled", pooled); }
    // Nothing is pooled yet at this point. Pool runs later, when the initializer reaches the
    // Fields stage in the first frame.
    void Awake() override { Initializer::Register<&TestPool::Pool>(this, StartupStage::Fields); }
    int Layer() const override { return ProjectLayers::FX; }
    void CreateHierarchy() override { MakePoolHierarchy(HierarchyName); }
    // The hierarchy comes first because the copies are placed under it. Entries with an empty
    // template are passed over, and the key is the template's name, so two templates of one name
    // meet in one pool.
    void Pool() override {
        CreateHierarchy();
        for (GoCount& entry : pooled)
            if (entry.Template) PoolTemplate(entry.Template.Name(), *entry.Template.Get(), entry.Count);
    }
    // Opens the base class's setting to the tests. Off, a dry key gains one copy; on, it gains a
    // block sized by its count.
    void SetGrowsByBlock(bool value) { growsByBlock = value; }
    // Read from the scene's JSON. A left-out "Count" reads as 0.
    std::vector<GoCount> pooled;
};
ENGINE_REGISTER_COMPONENT(TestPool);

namespace {

class PoolBaseTest : public Testing::WorldTest {
protected:
    // A scene with one test pool filled from the given entries, after its start-up stages ran.
    TestPool& MakePool(const std::string& pooledJson) {
        Engine::BuildScene(nlohmann::json::parse(R"({"objects": [{"name": "Pool", "components": [
            {"type": "TestPool", "pooled": )" + pooledJson +
                                                 "}]}]}"),
                           "test.json");
        // The pool is empty until this frame has run its start-up stages.
        Engine::Application::RunFrame(1 / 60.f);
        // Drops what was logged while filling, so a test sees just the lines that its own calls
        // cause.
        Engine::Log::Clear();
        return *Engine::World::FindObjectOfType<TestPool>();
    }
    TestPool& MakeSparkPool(int count) {
        return MakePool(R"([{"Template": {"template": "pooltest/Spark"}, "Count": )" + std::to_string(count) +
                        "}]");
    }
    // Counts everything under the hierarchy: masters, queued and held-back copies, and copies in
    // play. A filled pool of n therefore reads n + 1 for its one key.
    static std::size_t CopiesMade(const TestPool& pool) { return pool.PoolHierarchy()->Children().size(); }
    static std::string Tag(const Engine::GameObject& copy) { return copy.GetComponent<PoolProbe>()->tag; }
};

TEST_F(PoolBaseTest, FillingMakesInactiveCopiesNamedByTheirKeyOnThePoolLayer) {
    TestPool& pool = MakePool(R"([{"Template": {"template": "pooltest/Spark"}, "Count": 2},
                                  {"Template": {"template": "pooltest/SparkTwin"}, "Count": 5},
                                  {"Template": {"template": "pooltest/Ember"}}])");
    Engine::GameObject* hierarchy = pool.PoolHierarchy();
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_EQ(hierarchy->Name(), TestPool::HierarchyName);
    EXPECT_EQ(hierarchy->Parent(), nullptr);

    // The second template named Spark shares the first one's pool and adds nothing; Ember's left-out count
    // is 0, so only its master copy exists.
    EXPECT_EQ(pool.QueuedCount("Spark"), 2u);
    EXPECT_EQ(pool.QueuedCount("Ember"), 0u);
    // Spark's master, Spark's 2 copies and Ember's master. The 5 asked for by the twin do not show
    // up.
    ASSERT_EQ(CopiesMade(pool), 1u + 2u + 1u);
    for (const auto& copy : hierarchy->Children()) {
        EXPECT_TRUE(copy->Name() == "Spark" || copy->Name() == "Ember") << copy->Name();
        EXPECT_EQ(copy->Layer(), ProjectLayers::FX);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_NE(Tag(*copy), "twin");
        if (copy->Name() == "Spark") {
            // The pool's layer is set on the copy itself and not on what hangs below it.
            EXPECT_EQ(copy->Children()[0]->Layer(), 5) << "children keep their layers";
        }
    }
    EXPECT_TRUE(pool.HasGoClone("Spark"));
    // The master sits inactive beside the copies but must stay out of the queue; if it were handed
    // out, later copies would be cloned from an object in play.
    EXPECT_FALSE(pool.IsQueued(*pool.FindGoClone("Spark")));
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

// A limit of 0 still leaves a usable key: its queue is empty, so the first spawn grows it from the
// master.
TEST_F(PoolBaseTest, KeyWithLimitZeroGrowsByOneCopyOfTheMasterCopy) {
    TestPool& pool = MakeSparkPool(0);
    Engine::GameObject* master = pool.FindGoClone("Spark");
    ASSERT_NE(master, nullptr);
    // Growth copies the master copy as it stands, not the template.
    master->GetComponent<PoolProbe>()->tag = "master";

    Engine::GameObject* copy = pool.Spawn("Spark");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, master);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<PoolProbe>()->enables, 1);
    EXPECT_EQ(copy->Name(), "Spark");
    EXPECT_EQ(copy->Layer(), ProjectLayers::FX);
    EXPECT_EQ(copy->Parent(), pool.PoolHierarchy());
    EXPECT_EQ(Tag(*copy), "master");
    EXPECT_FALSE(master->activeSelf());
    // The master and the one copy made.
    EXPECT_EQ(CopiesMade(pool), 2u);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

// Growth happens only when the queue has run dry, and a copy made that way is a full member: after
// it comes back the queue holds 4 where it was filled with 3.
TEST_F(PoolBaseTest, SpawningOneMoreThanQueuedMakesExactlyOneCopyAndAllComeBack) {
    TestPool& pool = MakeSparkPool(3);
    std::vector<Engine::GameObject*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(pool.Spawn("Spark"));
    EXPECT_EQ(std::set<Engine::GameObject*>(out.begin(), out.end()).size(), 4u);
    EXPECT_EQ(CopiesMade(pool), 1u + 4u);
    EXPECT_EQ(pool.QueuedCount("Spark"), 0u);

    for (Engine::GameObject* copy : out)
        pool.Despawn(*copy);
    EXPECT_EQ(pool.QueuedCount("Spark"), 4u);
    for (Engine::GameObject* copy : out)
        EXPECT_FALSE(copy->activeSelf());

    // First in, first out, and no further growth.
    for (Engine::GameObject* expected : out)
        EXPECT_EQ(pool.Spawn("Spark"), expected);
    EXPECT_EQ(CopiesMade(pool), 5u);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

// The block is half of the filled count, rounded down but at least 1: 9 gives 4, 4 gives 2, and
// both 1 and 0 give 1. Without blocks the growth is 1 whatever the count.
TEST_F(PoolBaseTest, AKeyThatRunsDryGrowsByItsBlock) {
    const struct {
        int filled;
        bool byBlock;
        std::size_t grown;
    } cases[] = {{3, false, 1}, {0, true, 1}, {1, true, 1}, {4, true, 2}, {9, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.filled) + (c.byBlock ? " by block" : " one by one"));
        // Each case starts in an empty world, as MakePool takes the pool it finds by type and an
        // earlier one must not be found.
        Engine::Application::ResetWorld();
        TestPool& pool = MakeSparkPool(c.filled);
        pool.SetGrowsByBlock(c.byBlock);
        std::set<Engine::GameObject*> out;
        // The loop runs to filled inclusive, one spawn more than there are copies, so the last one
        // forces the growth.
        for (int i = 0; i <= c.filled; ++i)
            out.insert(pool.Spawn("Spark"));
        EXPECT_EQ(out.size(), static_cast<std::size_t>(c.filled) + 1);
        EXPECT_EQ(out.count(nullptr), 0u);
        EXPECT_EQ(CopiesMade(pool), 1u + static_cast<std::size_t>(c.filled) + c.grown);
        // One copy of the block goes straight out to the spawn that asked for it. With 9 filled, 4
        // are made and 3 are left waiting.
        EXPECT_EQ(pool.QueuedCount("Spark"), c.grown - 1);
        EXPECT_TRUE(Engine::Log::Lines().empty());
    }
}

// Spawn looks in three places in turn: the queue, then the reserve, then a new copy of the master.
// Held-back copies are built ahead of need but do not count as queued until they have been used
// once.
TEST_F(PoolBaseTest, ReservedCopiesEnterTheQueueOneAtATimeInTheOrderMadeBeforeAnyNewCopy) {
    TestPool& pool = MakeSparkPool(1);
    pool.FindGoClone("Spark")->GetComponent<PoolProbe>()->tag = "master";
    pool.ReserveCopies("Spark", 2);
    pool.ReserveCopies("Ember", 2); // no such key: nothing is made
    // The master, 1 queued copy and 2 held back.
    EXPECT_EQ(CopiesMade(pool), 4u);
    EXPECT_EQ(pool.ReservedCount("Spark"), 2u);
    EXPECT_EQ(pool.ReservedCount("Ember"), 0u);
    EXPECT_EQ(pool.QueuedCount("Spark"), 1u);
    const auto& children = pool.PoolHierarchy()->Children();
    // Children stand in the order they were made: the master at 0, the queued copy at 1, the
    // held-back ones at 2 and 3.
    Engine::GameObject* firstReserved = children[2].get();
    Engine::GameObject* secondReserved = children[3].get();
    EXPECT_TRUE(pool.IsReserved(*firstReserved));
    EXPECT_FALSE(pool.IsQueued(*firstReserved));
    EXPECT_FALSE(firstReserved->activeSelf());
    // Held-back copies are cloned from the master as it stands when ReserveCopies is called, so
    // they carry the tag set just above.
    EXPECT_EQ(Tag(*firstReserved), "master");

    Engine::GameObject* queued = pool.Spawn("Spark");
    EXPECT_FALSE(pool.IsReserved(*queued));
    EXPECT_EQ(pool.Spawn("Spark"), firstReserved);
    EXPECT_EQ(pool.ReservedCount("Spark"), 1u);
    // A copy given back goes to the queue and comes out before the next reserved one.
    pool.Despawn(*queued);
    EXPECT_EQ(pool.Spawn("Spark"), queued);
    EXPECT_EQ(pool.Spawn("Spark"), secondReserved);
    EXPECT_EQ(CopiesMade(pool), 4u);
    // Once the reserve is used up the pool copies its master copy again.
    Engine::GameObject* made = pool.Spawn("Spark");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CopiesMade(pool), 5u);
    EXPECT_EQ(pool.ReservedCount("Spark"), 0u);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

// The queue needs room for the reserve before play starts. With 3 queued and 4 held back, 7 copies
// come home to a queue that was filled with 3, and growing its storage at that moment would show
// up in the count.
TEST_F(PoolBaseTest, EveryCopyMadeAndHeldBackComesHomeWithoutTheQueueAllocating) {
    struct Case {
        int filled, reserved;
    };
    for (const Case c : {Case{1, 1}, Case{3, 4}, Case{8, 8}}) {
        SCOPED_TRACE(std::to_string(c.filled) + " queued, " + std::to_string(c.reserved) + " held back");
        Engine::Application::ResetWorld();
        // Ember gets as many copies as Spark has in queue and reserve together, so the warm-up has
        // as many objects in play at once as the measured part.
        const int all = c.filled + c.reserved;
        TestPool& pool =
            MakePool(R"([{"Template": {"template": "pooltest/Spark"}, "Count": )" + std::to_string(c.filled) +
                     R"(}, {"Template": {"template": "pooltest/Ember"},
                                  "Count": )" +
                     std::to_string(all) + "}]");
        pool.ReserveCopies("Spark", c.reserved);
        // As many other copies in play and back first, so that the world's own lists have their room.
        std::vector<Engine::GameObject*> out;
        for (int i = 0; i < all; ++i)
            out.push_back(pool.Spawn("Ember"));
        Testing::RunFrames(1);
        for (Engine::GameObject* copy : out)
            pool.Despawn(*copy);
        Testing::RunFrames(1);

        // A crowded moment: every copy the key has, held-back ones too, in play and then back at once.
        out.clear();
        // Room for the test's own list is taken before the counter is read; otherwise push_back
        // would add allocations that are not the pool's.
        out.reserve(static_cast<std::size_t>(all));
        const long before = Testing::HeapAllocations();
        for (int i = 0; i < all; ++i)
            out.push_back(pool.Spawn("Spark"));
        for (Engine::GameObject* copy : out)
            pool.Despawn(*copy);
        // No frame runs between the two readings, so the difference holds the spawns and despawns
        // and nothing else.
        EXPECT_EQ(Testing::HeapAllocations() - before, 0);
        EXPECT_EQ(pool.QueuedCount("Spark"), out.size());
        // They go out again oldest first.
        for (Engine::GameObject* copy : out)
            EXPECT_EQ(pool.Spawn("Spark"), copy);
        EXPECT_EQ(pool.ReservedCount("Spark"), 0u);
        EXPECT_TRUE(Engine::Log::Lines().empty());
    }
}

TEST_F(PoolBaseTest, SpawnOfAnUnknownNameLogsAndGivesNothing) {
    TestPool& pool = MakeSparkPool(1);
    EXPECT_EQ(pool.Spawn("Drone"), nullptr);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0], "PoolBase: The game object: Drone that you are trying to spawn can't "
                                       "find it's GoQueue dictionary key.");
    // Still the master and its one copy: an unknown name makes nothing.
    EXPECT_EQ(CopiesMade(pool), 2u);
}

// The layer is checked before the copy may join a queue. A copy whose layer was changed in play is
// switched off but lost to the pool, so it must have its layer back before Despawn.
TEST_F(PoolBaseTest, DespawnFromTheWrongLayerDeactivatesWithoutQueueing) {
    TestPool& pool = MakeSparkPool(1);
    Engine::GameObject* copy = pool.Spawn("Spark");
    copy->SetLayer(ProjectLayers::Enemies);
    pool.Despawn(*copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool.QueuedCount("Spark"), 0u);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_EQ(
        Engine::Log::Lines()[0],
        "Attempting to despawn object with layer: 27and the layer of this pool is: 23PoolBase: Couldn't "
        "despawn an object, there must be either: \n-Some layer mix up. - Or Maybe you are trying to despawn "
        "a game object from the wrong pool. - Or a preview object might have been nested under the prefab "
        "and needs to be deleted manually. - Or You added an FX Eliminator to an object and you chose the "
        "despawn option while it hasn't been spawned from an FX spawner in the first place?");
}

// The queue is found by the object's current name, so renaming a copy cuts it off from its pool
// even though the layer still fits.
TEST_F(PoolBaseTest, DespawnOfARenamedCopyLogsAndLeavesItInactive) {
    TestPool& pool = MakeSparkPool(1);
    Engine::GameObject* copy = pool.Spawn("Spark");
    copy->SetName("Spark 2");
    pool.Despawn(*copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool.QueuedCount("Spark"), 0u);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_EQ(
        Engine::Log::Lines()[0],
        "PoolBase: The game object: Spark 2 that you are trying to despawn can't find its Queue dictionary "
        "key. This can happen in one of those cases: \n-An enemy is not spawned from a spawner and is "
        "already active in the scene. -Ground units are not properly heirarchied under the enemy pool. -You "
        "added an FX Eliminator to an object and chose the despawn option while it hasn't been spawned from "
        "an FX spawner in the first place?");
}

// The second call finds the copy already waiting, logs a line and leaves the queue at 1. With two
// entries for one object, two later spawns would both get that object.
TEST_F(PoolBaseTest, DespawningTheSameCopyTwiceQueuesItOnce) {
    TestPool& pool = MakeSparkPool(1);
    Engine::GameObject* first = pool.Spawn("Spark");
    pool.Despawn(*first);
    pool.Despawn(*first);
    EXPECT_EQ(pool.QueuedCount("Spark"), 1u);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0], "PoolBase: The game object: Spark was despawned while already waiting "
                                       "in its pool; it stays queued once.");

    // So two spawns hand out two different copies, never one copy twice.
    Engine::GameObject* a = pool.Spawn("Spark");
    Engine::GameObject* b = pool.Spawn("Spark");
    EXPECT_EQ(a, first);
    // The queue held a single copy, so the second spawn had to make another.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolBaseTest, ObjectOfTheRightNameAndLayerIsTakenIn) {
    // A hand-placed object that was never spawned still joins the queue of its name.
    TestPool& pool = MakeSparkPool(0);
    Engine::GameObject* stray = Engine::GameObject::Create("Spark");
    stray->SetLayer(ProjectLayers::FX);
    pool.Despawn(*stray);
    EXPECT_TRUE(pool.IsQueued(*stray));
    EXPECT_EQ(pool.Spawn("Spark"), stray);
    // The stray joins the queue but is not moved under the hierarchy, which still holds the master
    // alone.
    EXPECT_EQ(CopiesMade(pool), 1u);
}

// Growth needs both a master to clone and a queue to put the copy in. Each case sets up one
// without the other and calls ExpandPool directly, so the messages are those of the growth step.
TEST_F(PoolBaseTest, GrowthFailuresLogEachMissingPiece) {
    struct Case {
        const char* what;
        bool withMaster;
        bool withQueue;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"queue without master",
         false,
         true,
         {"PoolBase: The game object clone: Spark that you are trying to duplicate can't find its GoClone "
          "dictionary key.",
          "PoolBase: A pool needed to expand and was unable to find the original clone to clone it."}},
        {"master without queue",
         true,
         false,
         {"PoolBase: The game object: Spark that you are trying to expand its pool can't find its GoQueue "
          "dictionary key."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        TestPool& pool = MakePool("[]");
        pool.CreateHierarchy();
        Engine::GameObject* source = Engine::GameObject::Create("Spark template");
        if (c.withMaster) pool.CreateAndIndexClone("Spark", *source);
        if (c.withQueue) pool.AddGoQueue("Spark", {});
        // Taken after the master is made, so the difference below shows just what ExpandPool adds.
        const std::size_t before = CopiesMade(pool);

        pool.ExpandPool("Spark");
        EXPECT_EQ(Engine::Log::Lines(), c.lines);
        // An absent queue reads as 0 like an empty one, so this holds for both cases.
        EXPECT_EQ(pool.QueuedCount("Spark"), 0u);
        // A copy made without a queue to join stays inactive in the hierarchy.
        EXPECT_EQ(CopiesMade(pool), before + (c.withMaster ? 1u : 0u));
        for (const auto& copy : pool.PoolHierarchy()->Children())
            EXPECT_FALSE(copy->activeSelf());
    }
}

// The queue does not learn that a copy was destroyed, so the stale entry stays in front until
// Spawn meets it and moves on to the next live copy. Nothing is logged for it.
TEST_F(PoolBaseTest, QueuedCopyDestroyedElsewhereIsSkipped) {
    TestPool& pool = MakeSparkPool(2);
    Engine::GameObject* doomed = pool.Spawn("Spark");
    Engine::GameObject* kept = pool.Spawn("Spark");
    pool.Despawn(*doomed);
    pool.Despawn(*kept);
    Engine::GameObject::Destroy(doomed);
    // The frame carries the destruction out, so that the queue's first entry points to an object
    // that no longer exists.
    Engine::Application::RunFrame(1 / 60.f);

    EXPECT_EQ(pool.Spawn("Spark"), kept);
    // The queue is now empty in fact, so the next spawn grows.
    Engine::GameObject* grown = pool.Spawn("Spark");
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, kept);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

} // namespace
} // namespace Orvane
