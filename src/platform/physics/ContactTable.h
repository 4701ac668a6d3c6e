// The contacts that persist between steps, keyed by the pair of body slots (lower slot first).
// Open addressing with linear probing and tombstones, so entries can be erased while the table is
// scanned; the table reuses its two buffers and allocates only when it has to grow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Physics {

struct Contact {
    std::uint64_t key = 0;
    std::uint32_t epochA = 0, epochB = 0; // the bodies' epochs when the contact began
    std::uint32_t step = 0;               // the last step that saw the pair overlap
    std::uint8_t state = 0;               // Empty, Live or Erased
    bool trigger = false;
};

class ContactTable {
public:
    static constexpr std::uint8_t Empty = 0, Live = 1, Erased = 2;

    static constexpr std::uint64_t Key(std::uint32_t lowSlot, std::uint32_t highSlot) {
        return (std::uint64_t(lowSlot) << 32) | highSlot;
    }

    ContactTable();

    Contact* Find(std::uint64_t key);
    const Contact* Find(std::uint64_t key) const;
    // The entry for `key`, made (zeroed but for its key) when there was none. The reference stays good
    // until the next FindOrInsert or Compact.
    Contact& FindOrInsert(std::uint64_t key, bool& inserted);
    void Erase(Contact& contact);

    // Every slot, for scanning; skip those whose state is not Live.
    std::vector<Contact>& Slots() { return slots; }
    std::size_t Size() const { return live; }
    void Clear();
    // Drops tombstones once they crowd the table.
    void Compact();

private:
    std::size_t Home(std::uint64_t key) const;
    void Rehash(std::size_t capacity);

    std::vector<Contact> slots, spare;
    std::size_t live = 0, erased = 0;
};

} // namespace Engine::Physics
