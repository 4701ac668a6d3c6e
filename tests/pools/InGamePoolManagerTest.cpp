/*
 * Checks the registry that keeps one list of components per type. It is reached through static
 * calls, so its content outlives a single test unless it is emptied. The tests add components,
 * read the lists back through Entries, and check order, duplicates, removal and what becomes of
 * entries when an object is destroyed or a level is created.
 */
#include "pools/InGamePoolManager.h"
#include "platform/app/Application.h"
#include "platform/content/Instantiate.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvane {
namespace {

// Two types without behaviour, enough to show that their lists stay apart.
class Drone : public Engine::Component, public IInGamePool {};
class Crate : public Engine::Component, public IInGamePool {};

class InGamePoolManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InGamePoolManager::ClearIndex();
    }
    void TearDown() override {
        // Emptied while the world still stands, so that no entry for this test's objects is
        // carried into the next one.
        InGamePoolManager::ClearIndex();
        WorldTest::TearDown();
    }
    template <class T>
    static T* Make() {
        return Engine::GameObject::Create("Agent")->AddComponent<T>();
    }
    // A null list and an empty one both give an empty vector. Tests that care about the difference
    // check the pointer from GetList itself.
    static std::vector<Engine::Component*> Entries(const InGamePoolManager::List* list) {
        std::vector<Engine::Component*> out;
        if (list)
            for (const auto& entry : *list)
                out.push_back(entry.Get());
        return out;
    }
};

TEST_F(InGamePoolManagerTest, ListsAreKeptPerTypeInOrderOfJoining) {
    EXPECT_EQ(InGamePoolManager::GetList<Drone>(), nullptr);
    Drone* a = Make<Drone>();
    Drone* b = Make<Drone>();
    Crate* crate = Make<Crate>();
    InGamePoolManager::AddToPool(a);
    InGamePoolManager::AddToPool(b);
    // A Crate component exists by now, but creating it does not list it; only AddToPool does.
    EXPECT_EQ(InGamePoolManager::GetList<Crate>(), nullptr);
    InGamePoolManager::AddToPool(crate);

    const InGamePoolManager::List* drones = InGamePoolManager::GetList<Drone>();
    EXPECT_EQ(Entries(drones), (std::vector<Engine::Component*>{a, b}));
    EXPECT_EQ(Entries(InGamePoolManager::GetList<Crate>()), (std::vector<Engine::Component*>{crate}));
    // The list itself: a later change shows through the pointer already held.
    InGamePoolManager::AddToPool(a);
    EXPECT_EQ(Entries(drones), (std::vector<Engine::Component*>{a, b, a}));

    InGamePoolManager::ClearIndex();
    EXPECT_EQ(InGamePoolManager::GetList<Drone>(), nullptr);
    EXPECT_EQ(InGamePoolManager::GetList<Crate>(), nullptr);
}

// The result tells whether nothing is left for the type: true with no list or with the last entry
// gone, false while entries remain. One call takes out one entry, the earliest match, so {a, b, a,
// c} without a becomes {b, a, c}.
TEST_F(InGamePoolManagerTest, RemoveTakesOutOnlyTheObjectPassed) {
    Drone* a = Make<Drone>();
    Drone* b = Make<Drone>();
    Drone* c = Make<Drone>();
    EXPECT_TRUE(InGamePoolManager::RemoveFromPool(a)) << "no list yet";

    for (Drone* d : {a, b, a, c})
        InGamePoolManager::AddToPool(d);
    const InGamePoolManager::List* list = InGamePoolManager::GetList<Drone>();
    EXPECT_FALSE(InGamePoolManager::RemoveFromPool(a));
    EXPECT_EQ(Entries(list), (std::vector<Engine::Component*>{b, a, c}));
    EXPECT_FALSE(InGamePoolManager::RemoveFromPool(b));
    EXPECT_FALSE(InGamePoolManager::RemoveFromPool(c));
    EXPECT_EQ(Entries(list), (std::vector<Engine::Component*>{a}));

    // One entry left that is another object: it stays.
    EXPECT_FALSE(InGamePoolManager::RemoveFromPool(b));
    EXPECT_EQ(Entries(list), (std::vector<Engine::Component*>{a}));

    EXPECT_TRUE(InGamePoolManager::RemoveFromPool(a));
    // Pointers to the list stay good after the last removal. A null result means the type has no
    // list at all, as after ClearIndex.
    ASSERT_EQ(InGamePoolManager::GetList<Drone>(), list) << "an emptied list is still there";
    EXPECT_TRUE(list->empty());
}

// Destroying an object does not shorten the list. The entry stays and tests false, so code that
// walks a list has to check each entry before using it.
TEST_F(InGamePoolManagerTest, EntryOfADestroyedObjectReadsEmpty) {
    Drone* a = Make<Drone>();
    InGamePoolManager::AddToPool(a);
    Engine::GameObject::Destroy(&a->gameObject());
    Engine::Application::RunFrame(1 / 60.f);
    const InGamePoolManager::List* list = InGamePoolManager::GetList<Drone>();
    ASSERT_EQ(list->size(), 1u);
    EXPECT_FALSE((*list)[0]);
}

// Building a scene with a Level is enough to drop the lists, so entries must be added after the
// level is created.
TEST_F(InGamePoolManagerTest, CreatingALevelEmptiesTheRegistry) {
    InGamePoolManager::AddToPool(Make<Drone>());
    Engine::BuildScene(
        nlohmann::json::parse(R"({"objects": [{"name": "Level", "components": [{"type": "Level"}]}]})"),
        "test.json");
    EXPECT_EQ(InGamePoolManager::GetList<Drone>(), nullptr);
}

} // namespace
} // namespace Orvane
