#include "platform/base/Recycled.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
long HeapAllocations();
}

using namespace Engine;

namespace {

struct Ballast : Component {
    ENGINE_COMPONENT(Ballast)
public:
    double load[9] = {};
};

// A name too long to live inside the string itself.
constexpr const char* LongName = "----- A long-named object -----";

} // namespace

// A freed block waits for the next request of its size class; blocks beyond the kept bound, and big ones, go
// back to the heap.
TEST(RecycledTest, AFreedBlockIsTakenAgainByItsSizeClassWithinABound) {
    void* a = Recycled::Allocate(72);
    const std::size_t waiting = Recycled::Waiting(72);
    Recycled::Release(a, 72);
    EXPECT_EQ(Recycled::Waiting(72), waiting + 1);
    const long before = Testing::HeapAllocations();
    void* b = Recycled::Allocate(80); // the same 16-byte class
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(b, a);
    Recycled::Release(b, 80);

    // A crowd given back at once: some wait, the rest are freed, and every one can be taken again.
    std::vector<void*> crowd(400);
    for (void*& p : crowd)
        p = Recycled::Allocate(1000);
    for (void* p : crowd)
        Recycled::Release(p, 1000);
    EXPECT_GE(Recycled::Waiting(1000), 64u);
    EXPECT_LT(Recycled::Waiting(1000), crowd.size());
    for (void*& p : crowd)
        p = Recycled::Allocate(1000);
    for (void* p : crowd)
        Recycled::Release(p, 1000);

    void* big = Recycled::Allocate(4096);
    Recycled::Release(big, 4096);
    EXPECT_EQ(Recycled::Waiting(4096), 0u);
}

class ObjectRecyclingTest : public Testing::WorldTest {};

// An object made again once one like it has gone (name, component and all) allocates nothing, and nothing
// that still refers to the old one sees the new one, though it may stand in the same memory.
TEST_F(ObjectRecyclingTest, AnObjectMadeAgainAfterOneLikeItWentAllocatesNothingAndOldReferencesStayDead) {
    GameObject* first = GameObject::Create(LongName);
    Ballast* firstPart = first->AddComponent<Ballast>();
    firstPart->load[0] = 7;
    Testing::RunFrames(1);
    Ref<GameObject> oldObject(first);
    Ref<Ballast> oldPart(firstPart);
    GameObject::Destroy(first);
    Testing::RunFrames(1);
    ASSERT_FALSE(oldObject);

    const long before = Testing::HeapAllocations();
    GameObject* second = GameObject::Create(LongName);
    Ballast* secondPart = second->AddComponent<Ballast>();
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);

    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first)); // the same memory, taken again
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldPart);
    EXPECT_EQ(second->Name(), LongName);
    EXPECT_EQ(secondPart->load[0], 0); // built afresh
    EXPECT_EQ(second->GetComponent<Ballast>(), secondPart);
    EXPECT_EQ(World::FindObjectOfType<Ballast>(), secondPart);
}

// A name handed over as a string keeps the room its maker reserved in it.
TEST_F(ObjectRecyclingTest, ANameGivenAsAStringKeepsItsReservedRoom) {
    std::string name = "Sfx";
    name.reserve(64);
    GameObject* object = GameObject::Create(std::move(name));
    const long before = Testing::HeapAllocations();
    object->AssignName("A sound clip's name of some length");
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(object->Name(), "A sound clip's name of some length");
}
