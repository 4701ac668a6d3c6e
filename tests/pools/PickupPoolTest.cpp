/*
 * Checks the pool that holds the items enemies drop. The fixture builds a scene with that pool
 * alone and runs one frame, after which the pool has its hierarchy but no copies. Tests then call
 * PoolDrops with an enemy's name and its drop templates, as the pool has no enemies to read them
 * from, and check the copies by name, the log lines and the way copies go out and return.
 */
#include "pools/PickupPool.h"

#include "agents/Pickup.h"
#include "core/ProjectConstants.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvane {
namespace {

using Lines = std::vector<std::string>;

class PickupPoolTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::BuildScene(nlohmann::json::parse(R"({"objects": [
            {"name": "Pickup Pool", "components": [{"type": "PickupPool"}]}]})"),
                           "test.json");
        Engine::Application::RunFrame(1 / 60.f); // start-up stage 2 makes the hierarchy
        pool = PickupPool::Instance();
        // Cleared last, so that a test can compare the whole log with the lines it caused itself.
        Engine::Log::Clear();
    }

    // The path finds the template file; the pool's key is the template's own name.
    static Engine::PrefabRef Template(const std::string& path) {
        return Engine::PrefabRef(Engine::Content::LoadTemplate(path));
    }
    std::size_t CopiesOf(const std::string& name) const {
        std::size_t n = 0;
        // Destroyed objects stay among the children until the frame ends, so those marked for
        // destruction are left out of the count.
        for (const auto& child : pool->PoolHierarchy()->Children())
            if (child->Name() == name && !child->IsDestroyPending()) ++n;
        return n;
    }

    // Owned by the scene and fetched anew for each test.
    PickupPool* pool = nullptr;
};

TEST_F(PickupPoolTest, FillsAtStartUpUnderItsHierarchyAndHoldsNothingWithoutEnemies) {
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->PoolHierarchy(), nullptr);
    EXPECT_EQ(pool->PoolHierarchy()->Name(), "----- Pooled Pickups -----");
    EXPECT_TRUE(pool->PoolHierarchy()->Children().empty());
    EXPECT_EQ(pool->Spawn("Medkit"), nullptr);
    EXPECT_EQ(Engine::Log::Lines(),
              Lines{"PoolBase: The game object: Medkit that you are trying to spawn can't find it's GoQueue "
                    "dictionary key."});
}

// The first slot that names a pickup fills its key and later ones add nothing. Star stands in
// three slots of two enemies and still has 3 queued copies, not 9.
TEST_F(PickupPoolTest, APickupSharedByManyEnemiesIsPooledOnceWithItsOwnLimit) {
    const Engine::PrefabRef fighterDrops[] = {Template("pickups/Medkit"), Template("pickups/Star")};
    const Engine::PrefabRef droneDrops[] = {Template("pickups/Star"), Template("pickups/Medkit"),
                                            Template("pickups/Star")};
    pool->PoolDrops("Fighter", fighterDrops);
    pool->PoolDrops("Drone", droneDrops);
    EXPECT_EQ(Engine::Log::Lines(), Lines{});
    struct Expect {
        const char* name;
        std::size_t limit;
    } expected[] = {{"Medkit", 2}, {"Star", 3}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        // The half is rounded up. Medkit: 2 queued, (2 + 1) / 2 = 1 held back and the master copy
        // make 4 objects. Star: 3 queued, (3 + 1) / 2 = 2 held back and the master copy make 6.
        EXPECT_EQ(pool->QueuedCount(e.name), e.limit);
        // The queued copies, half as many kept back for growth, and the master copy.
        const std::size_t reserved = (e.limit + 1) / 2;
        EXPECT_EQ(pool->ReservedCount(e.name), reserved);
        EXPECT_EQ(CopiesOf(e.name), e.limit + reserved + 1);
        EXPECT_TRUE(pool->HasGoClone(e.name));
    }
    // This covers the master and the held-back copies too: all of them wait switched off and
    // already on the pool's layer.
    for (const auto& copy : pool->PoolHierarchy()->Children()) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->Layer(), ProjectLayers::Pickups);
        EXPECT_NE(copy->GetComponent<Pickup>(), nullptr);
    }
}

// Slots are numbered from 0, so the empty second slot is reported as 1. A refused template leaves
// no key behind, which is why Rock is reported once for each of its two slots. The good slots
// after a bad one are still pooled.
TEST_F(PickupPoolTest, EmptySlotsAndNonPickupsAreLoggedAndSkipped) {
    const Engine::PrefabRef drops[] = {Template("pickups/Star"), Engine::PrefabRef(),
                                       Template("pickups/Rock"), Template("pickups/Medkit"),
                                       Template("pickups/Rock")};
    pool->PoolDrops("Gunship", drops);
    const std::string notAPickup =
        "PickupPool: Inside of Enemy named: Gunship You have somehow  placed a pickup prefab named: Rock "
        "which "
        "isn't a pickup? Please do make sure that your pickup item has a pickup script added to it.";
    EXPECT_EQ(Engine::Log::Lines(),
              (Lines{"PickupPool: Enemy named: Gunship contains a drop slot item numbered: 1 which is empty.",
                     notAPickup, notAPickup}));
    EXPECT_EQ(pool->QueuedCount("Star"), 3u);
    EXPECT_EQ(pool->QueuedCount("Medkit"), 2u);
    EXPECT_FALSE(pool->HasGoClone("Rock"));
    Engine::Application::RunFrame(1 / 60.f);
    EXPECT_EQ(CopiesOf("Rock"), 0u);
}

// The pool looks into a drop's template before it is built; a component whose type is no string is no
// pickup there, and building it is what reports the error.
TEST_F(PickupPoolTest, AComponentTypeThatIsNotAStringIsNotAPickup) {
    // Star follows the odd template to show that the pool carries on after refusing it.
    const Engine::PrefabRef drops[] = {Template("pickups/OddType"), Template("pickups/Star")};
    pool->PoolDrops("Gunship", drops);
    ASSERT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_NE(Engine::Log::Lines()[0].find("placed a pickup prefab named: OddType which isn't a pickup"),
              std::string::npos)
        << Engine::Log::Lines()[0];
    EXPECT_FALSE(pool->HasGoClone("OddType"));
    EXPECT_EQ(pool->QueuedCount("Star"), 3u);
}

TEST_F(PickupPoolTest, DropsAreSpawnedByNameAndComeBackByLayer) {
    const Engine::PrefabRef drops[] = {Template("pickups/Medkit")};
    pool->PoolDrops("Fighter", drops);
    std::vector<Engine::GameObject*> out;
    for (int i = 0; i < 3; ++i) // one more than the limit: the queue grows by one copy
        out.push_back(pool->Spawn("Medkit"));
    for (Engine::GameObject* copy : out) {
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->Name(), "Medkit");
        EXPECT_EQ(copy->Parent(), pool->PoolHierarchy());
    }
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    // Medkit's 2 queued copies, 1 held back and the master make 4 objects. The third spawn took
    // the held-back copy, so nothing new was built.
    EXPECT_EQ(CopiesOf("Medkit"), 4u);
    for (Engine::GameObject* copy : out)
        pool->Despawn(*copy);
    // The copy that came from the reserve now waits in the queue with the others, so the queue
    // holds one more than its limit of 2.
    EXPECT_EQ(pool->QueuedCount("Medkit"), 3u);
    EXPECT_EQ(Engine::Log::Lines(), Lines{});
    // The oldest copy back is the first out again.
    EXPECT_EQ(pool->Spawn("Medkit"), out[0]);
}

// Runs the real content through the same check as the test templates. A template dropped into the
// folder is covered without a change here.
TEST_F(PickupPoolTest, EveryShippedPickupTemplateIsAPooledPickup) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    std::vector<Engine::PrefabRef> drops;
    // The file name without its extension gives the template path, so the folder may hold nothing
    // but pickup templates.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ORVANE_DEFAULT_CONTENT) + "/templates/pickups"))
        drops.push_back(Template("pickups/" + entry.path().stem().string()));
    // With an empty folder the loop below would check nothing and the test would pass.
    ASSERT_FALSE(drops.empty());
    pool->PoolDrops("Any", drops);
    // An empty log means that no template was refused as a non-pickup.
    EXPECT_EQ(Engine::Log::Lines(), Lines{});
    for (const Engine::PrefabRef& drop : drops) {
        SCOPED_TRACE(drop.Name());
        EXPECT_GT(pool->QueuedCount(drop.Name()), 0u);
        Engine::GameObject* copy = pool->Spawn(drop.Name());
        ASSERT_NE(copy, nullptr);
        // A pickup without effects would pool well and do nothing when collected, so each one
        // needs at least one.
        EXPECT_FALSE(copy->GetComponent<Pickup>()->PickupEffects().empty());
    }
}

} // namespace
} // namespace Orvane
