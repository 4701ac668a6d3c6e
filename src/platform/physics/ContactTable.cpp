/*
 * Maps a 64-bit pair key to its contact by hashing to a home slot and probing onward until the key
 * or an Empty slot turns up. Erasing leaves a marker that later inserts reuse and Rehash drops.
 */
#include "platform/physics/ContactTable.h"

namespace Engine::Physics {

ContactTable::ContactTable() {
    slots.assign(1024, Contact{});
}

// The mask stands in for a modulo, so the capacity must stay a power of two: it starts at 1024 and
// only doubles.
std::size_t ContactTable::Home(std::uint64_t key) const {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return std::size_t(h ^ (h >> 29)) & (slots.size() - 1);
}

Contact* ContactTable::Find(std::uint64_t key) {
    return const_cast<Contact*>(static_cast<const ContactTable*>(this)->Find(key));
}

const Contact* ContactTable::Find(std::uint64_t key) const {
    std::size_t mask = slots.size() - 1;
    // Ends because FindOrInsert keeps Empty slots in the table; Erased ones are stepped over.
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Contact& c = slots[i];
        if (c.state == Empty) return nullptr;
        if (c.state == Live && c.key == key) return &c;
    }
}

Contact& ContactTable::FindOrInsert(std::uint64_t key, bool& inserted) {
    // Keep at least half the slots empty so probe runs stay short.
    if ((live + erased + 1) * 2 > slots.size())
        Rehash(live * 4 > slots.size() ? slots.size() * 2 : slots.size());
    // With 1024 slots, 200 live and 312 erased, 513 * 2 passes 1024 but 200 * 4 does not, so the
    // size stays and only the tombstones go.
    std::size_t mask = slots.size() - 1;
    Contact* reuse = nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Contact& c = slots[i];
        if (c.state == Live && c.key == key) {
            inserted = false;
            return c;
        }
        if (c.state == Erased && !reuse) reuse = &c;
        if (c.state == Empty) {
            if (reuse) --erased;
            Contact& slot = reuse ? *reuse : c;
            slot = Contact{};
            slot.key = key;
            slot.state = Live;
            ++live;
            inserted = true;
            return slot;
        }
    }
}

void ContactTable::Erase(Contact& contact) {
    if (contact.state != Live) return;
    // Marking it Empty would cut off keys stored further along the probe run.
    contact.state = Erased;
    --live;
    ++erased;
}

void ContactTable::Clear() {
    for (Contact& c : slots)
        c.state = Empty;
    live = erased = 0;
}

void ContactTable::Compact() {
    if (erased * 4 > slots.size()) Rehash(slots.size());
}

void ContactTable::Rehash(std::size_t capacity) {
    spare.assign(capacity, Contact{});
    // Must precede Home, which masks by the size of slots.
    spare.swap(slots);
    live = erased = 0;
    std::size_t mask = slots.size() - 1;
    for (const Contact& c : spare) {
        if (c.state != Live) continue;
        std::size_t i = Home(c.key);
        while (slots[i].state != Empty)
            i = (i + 1) & mask;
        slots[i] = c;
        ++live;
    }
}

} // namespace Engine::Physics
