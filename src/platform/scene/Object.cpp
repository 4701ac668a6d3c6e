#include "platform/scene/Object.h"

#include <vector>

namespace Engine {
namespace {
using ObjectTable::Slot;
struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};
// Never torn down: objects still alive at exit unregister into it from their destructors.
Table& table() {
    static Table* t = new Table;
    return *t;
}
} // namespace

Object::Object() {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        ObjectTable::slots = t.slots.data();
        ObjectTable::slotCount = static_cast<std::uint32_t>(t.slots.size());
        // Every slot may come free at once: the free list makes room as the table grows, so that
        // destroying an object never allocates.
        if (t.freeSlots.capacity() < t.slots.capacity()) t.freeSlots.reserve(t.slots.capacity());
    }
    t.slots[index].object = this;
    handle = {index, t.slots[index].generation};
    ++t.live;
}

// Runs after the derived destructors, so the handle still resolves while those are running.
Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[handle.index];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(handle.index);
    --t.live;
}

std::uint32_t Object::LiveCount() {
    return table().live;
}

} // namespace Engine
