/*
 * Keeps named queues of inactive copies and moves each copy between its queue and play. Filling
 * makes a master copy and then a queue per key; Spawn takes from the front of the queue, Despawn
 * puts back at the end, and an empty queue grows through ExpandPool, which prefers copies held
 * back by ReserveCopies over cloning the master. The slots live in one vector and are found
 * through an index by name, so adding a key can move them all and outdate a Slot pointer or
 * reference. A second map, keyed by object handle, records which copies are queued, and every path
 * into or out of a ring keeps that flag in step.
 */
#include "pools/PoolBase.h"

#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/fx/ParticleSystem.h"

#include <algorithm>

namespace Orvane {

// The pointer reaches into the slots vector, so it holds only until SlotFor adds a key.
PoolBase::Slot* PoolBase::FindSlot(std::string_view name) {
    auto it = slotByName.find(name);
    return it == slotByName.end() ? nullptr : &slots[it->second];
}

const PoolBase::Slot* PoolBase::FindSlot(std::string_view name) const {
    auto it = slotByName.find(name);
    return it == slotByName.end() ? nullptr : &slots[it->second];
}

PoolBase::Slot& PoolBase::SlotFor(const std::string& name) {
    if (Slot* slot = FindSlot(name)) return *slot;
    // The index is taken before the slot is appended, so it equals the position the new slot gets.
    // Slots are never erased, which keeps the stored indices valid.
    slotByName.emplace(name, static_cast<std::uint32_t>(slots.size()));
    Slot& slot = slots.emplace_back();
    slot.name = name;
    return slot;
}

// Creates the entry when there is none, so merely asking adds to the map. The reference stays
// valid while other entries are added, as an unordered_map does not move its elements on a rehash.
PoolBase::CopyState& PoolBase::StateOf(const Engine::GameObject& object) {
    Engine::Handle h = object.GetHandle();
    CopyState& state = copies[h.index];
    // A slot reused by a newer object starts afresh.
    if (state.generation != h.generation) state = CopyState{h.generation, false};
    return state;
}

void PoolBase::MakeRoom(Slot& slot, std::size_t entries) {
    if (slot.ring.size() >= entries) return;
    // Unroll the ring into a larger one, oldest entry first.
    std::vector<Engine::Ref<Engine::GameObject>> larger;
    // At least doubling keeps repeated growth by one from copying the ring each time.
    larger.reserve(std::max(entries, slot.ring.size() * 2));
    // A ring of 4 with head 3 and count 3 holds its entries at 3, 0 and 1; they land at 0, 1 and
    // 2, which is why head becomes 0. An empty ring has count 0, so the modulo by its size is
    // never reached.
    for (std::size_t i = 0; i < slot.count; ++i)
        larger.push_back(slot.ring[(slot.head + i) % slot.ring.size()]);
    // The rest of the ring is filled with null entries, since the ring's size, not its capacity,
    // is the modulus everywhere.
    larger.resize(larger.capacity());
    slot.ring = std::move(larger);
    slot.head = 0;
}

void PoolBase::Enqueue(Slot& slot, Engine::GameObject& copy, CopyState& state) {
    // Full: only while filling or taking in a stray copy, as the ring has room for every copy made.
    if (slot.count == slot.ring.size()) MakeRoom(slot, slot.ring.empty() ? 4 : slot.ring.size() * 2);
    // The first free place follows the newest entry: with size 4, head 3 and count 2 it is (3 + 2)
    // % 4 = 1. Callers check the queued flag first; nothing here refuses a duplicate.
    slot.ring[(slot.head + slot.count) % slot.ring.size()] = &copy;
    ++slot.count;
    state.queued = true;
}

Engine::GameObject* PoolBase::Dequeue(Slot& slot) {
    while (slot.count > 0) {
        // The object is read before the entry is cleared, and the head moves on even for a dead
        // entry, so the loop ends after at most count steps.
        Engine::Ref<Engine::GameObject>& entry = slot.ring[slot.head];
        Engine::GameObject* copy = entry.Get();
        entry.Reset();
        slot.head = (slot.head + 1) % slot.ring.size();
        --slot.count;
        // A copy destroyed behind the pool's back is dropped from its queue.
        if (copy) {
            StateOf(*copy).queued = false;
            return copy;
        }
    }
    return nullptr;
}

Engine::GameObject* PoolBase::Spawn(std::string_view name) {
    Slot* slot = FindSlot(name);
    if (!slot || !slot->hasQueue) {
        Engine::Log::Write("PoolBase: The game object: " + std::string(name) +
                           " that you are trying to spawn can't find it's GoQueue dictionary key.");
        return nullptr;
    }
    // Kept as an index because the pointer may be outdated once ExpandPool has run.
    std::uint32_t index = static_cast<std::uint32_t>(slot - slots.data());
    Engine::GameObject* copy = Dequeue(*slot);
    if (!copy) {
        // A key that ran dry grows by a block (see GrowthBlock), so that the spawns that follow find
        // copies waiting instead of each making one.
        const std::size_t block = GrowthBlock(slot->made);
        // The block is fixed before the loop, as each expansion raises made. With growsByBlock and
        // 10 copies made, 5 are added: one is handed out below and 4 wait for the next spawns.
        for (std::size_t i = 0; i < block; ++i)
            ExpandPool(name);
        // An override of ExpandPool may have added keys, which moves the slots.
        copy = Dequeue(slots[index]);
    }
    // Still nothing when the expansions failed, for instance because the key has no master copy
    // and no copies held back.
    if (!copy) return nullptr;
    copy->SetActive(true);
    return copy;
}

std::size_t PoolBase::GrowthBlock(std::size_t made) const {
    // With growsByBlock, 9 copies made give 4 more; 0 or 1 would give 0, which the lower bound
    // lifts to 1 so that an empty queue can still grow.
    return growsByBlock ? std::max<std::size_t>(1, made / 2) : 1;
}

void PoolBase::ExpandPool(std::string_view name) {
    Slot* slot = FindSlot(name);
    Engine::GameObject* copy = slot ? TakeReserved(*slot) : nullptr;
    if (!copy) {
        Engine::GameObject* master = FindGoClone(name);
        if (!master) {
            Engine::Log::Write(
                "PoolBase: A pool needed to expand and was unable to find the original clone to clone it.");
            return;
        }
        copy = CreateClone(std::string(name), *master);
        // Looked up again because CreateClone is virtual and an override may have added keys,
        // moving the slots.
        slot = FindSlot(name);
    }
    if (!slot || !slot->hasQueue) {
        Engine::Log::Write("PoolBase: The game object: " + std::string(name) +
                           " that you are trying to expand its pool can't find its GoQueue dictionary key.");
        return;
    }
    // Taking a held-back copy leaves Owned unchanged: 4 made and 2 held back become 5 and 1, still
    // 6, so the ring stays put. A newly cloned copy raises the total and may enlarge the ring.
    ++slot->made;
    // Every copy made, and every one held back, may be back in the queue at once.
    MakeRoom(*slot, slot->Owned());
    Enqueue(*slot, *copy, StateOf(*copy));
}

void PoolBase::ReserveCopies(const std::string& name, int count) {
    // HasGoClone is asked first because FindGoClone writes to the log when there is no master
    // copy.
    Engine::GameObject* master = HasGoClone(name) ? FindGoClone(name) : nullptr;
    if (!master || count <= 0) return;
    std::vector<Engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        made.push_back(CreateClone(name, *master));
    // The slot is fetched only after the cloning, since an overridden CreateClone could add keys
    // and outdate an earlier reference.
    Slot& slot = SlotFor(name);
    slot.reserved.reserve(slot.reserved.size() + made.size());
    copies.reserve(copies.size() + made.size());
    // Each copy's entry is made now too: the index's entries are made one by one.
    std::vector<Engine::ParticleSystem*> systems;
    for (Engine::GameObject* copy : made) {
        slot.reserved.emplace_back(copy);
        StateOf(*copy);
        // A copy of the master copy, which waits inactive, wakes only at its first spawn: its particle
        // buffers are made now all the same.
        systems.clear();
        copy->GetComponentsInChildren(systems, true);
        for (Engine::ParticleSystem* system : systems)
            system->PrepareBuffers();
    }
    // Taking a held-back copy into the queue in play must not move the ring.
    if (slot.hasQueue) MakeRoom(slot, slot.Owned());
}

std::size_t PoolBase::ReservedCount(std::string_view name) const {
    const Slot* slot = FindSlot(name);
    return slot ? slot->HeldBack() : 0;
}

bool PoolBase::IsReserved(const Engine::GameObject& object) const {
    const Slot* slot = FindSlot(object.Name());
    if (!slot) return false;
    for (const auto& r : slot->reserved)
        if (r.Get() == &object) return true;
    return false;
}

// Entries are not erased; reservedTaken moves past them, which also steps over copies destroyed in
// the meantime. HeldBack is derived from that counter.
Engine::GameObject* PoolBase::TakeReserved(Slot& slot) {
    // The copy made first goes first, as if the copies had been made one by one as the pool grew.
    while (slot.reservedTaken < slot.reserved.size()) {
        Engine::GameObject* copy = slot.reserved[slot.reservedTaken++].Get();
        if (copy) return copy;
    }
    return nullptr;
}

Engine::GameObject* PoolBase::FindGoClone(std::string_view name) {
    const Slot* slot = FindSlot(name);
    Engine::GameObject* master = slot ? slot->master.Get() : nullptr;
    if (!master)
        Engine::Log::Write("PoolBase: The game object clone: " + std::string(name) +
                           " that you are trying to duplicate can't find its GoClone dictionary key.");
    return master;
}

// Name and layer are what Despawn later goes by, so an override has to set both. The parent is
// whatever hierarchy is set at this moment, so the hierarchy must exist before the pool is filled.
Engine::GameObject* PoolBase::CreateClone(const std::string& name, const CloneSource& source) {
    Engine::GameObject* clone =
        source.prefab ? Engine::Instantiate(*source.prefab) : Engine::Instantiate(*source.object);
    clone->SetName(name);
    clone->SetLayer(Layer());
    clone->SetParent(poolHierarchy.Get());
    clone->SetActive(false);
    return clone;
}

void PoolBase::Despawn(Engine::GameObject& object) {
    object.SetActive(false);
    if (object.Layer() != Layer()) {
        Engine::Log::Write(
            "Attempting to despawn object with layer: " + std::to_string(object.Layer()) +
            "and the layer of this pool is: " + std::to_string(Layer()) +
            "PoolBase: Couldn't despawn an object, there must be either: \n"
            "-Some layer mix up. - Or Maybe you are trying to despawn a game object from the wrong "
            "pool. - Or a preview object might have been nested under the prefab and needs to be "
            "deleted manually. - Or You added an FX Eliminator to an object and you chose the "
            "despawn option while it hasn't been spawned from an FX spawner in the first place?");
        return;
    }
    // The key is the object's current name: a copy renamed while in play no longer finds its queue
    // and is only deactivated.
    Slot* slot = FindSlot(object.Name());
    if (!slot || !slot->hasQueue) {
        Engine::Log::Write(
            "PoolBase: The game object: " + object.Name() +
            " that you are trying to despawn can't find its Queue dictionary key. This can happen in "
            "one of those cases: \n"
            "-An enemy is not spawned from a spawner and is already active in the scene. -Ground "
            "units are not properly heirarchied under the enemy pool. -You added an FX Eliminator to "
            "an object and chose the despawn option while it hasn't been spawned from an FX spawner "
            "in the first place?");
        return;
    }
    CopyState& state = StateOf(object);
    if (state.queued) {
        Engine::Log::Write("PoolBase: The game object: " + object.Name() +
                           " was despawned while already waiting in its pool; it stays queued once.");
        return;
    }
    // An object this pool did not make is taken in too if its layer and name match. It does not
    // count in made, so the ring may have to grow for it.
    Enqueue(*slot, object, state);
}

bool PoolBase::HasGoClone(std::string_view name) const {
    const Slot* slot = FindSlot(name);
    return slot && slot->master;
}

bool PoolBase::HasGoQueue(std::string_view name) const {
    const Slot* slot = FindSlot(name);
    return slot && slot->hasQueue;
}

bool PoolBase::AddGoClone(const std::string& name, Engine::GameObject& master) {
    Slot& slot = SlotFor(name);
    if (slot.master) return false;
    slot.master = &master;
    return true;
}

bool PoolBase::AddGoQueue(const std::string& name, std::span<Engine::GameObject* const> queued) {
    Slot& slot = SlotFor(name);
    if (slot.hasQueue) return false;
    slot.hasQueue = true;
    // Ten copies with none held back give a ring of 10 + 5 = 15 entries; with 8 held back it is
    // 18. Replacing the ring loses nothing, because no copy is enqueued before hasQueue is set.
    slot.made = queued.size();
    // Room for the copies and one growth block (or the copies held back for growth, if more), so the first
    // expansion does not move the ring.
    slot.ring.resize(queued.size() + std::max<std::size_t>({1, queued.size() / 2, slot.HeldBack()}));
    copies.reserve(copies.size() + queued.size() + 1);
    for (Engine::GameObject* copy : queued) {
        // Null entries are skipped, and a copy listed twice is queued once thanks to its flag.
        if (!copy) continue;
        CopyState& state = StateOf(*copy);
        if (!state.queued) Enqueue(slot, *copy, state);
    }
    return true;
}

bool PoolBase::CreateAndIndexClone(const std::string& name, const CloneSource& source) {
    // Checked before cloning, so a refused call leaves no stray object behind.
    if (HasGoClone(name)) return false;
    return AddGoClone(name, *CreateClone(name, source));
}

bool PoolBase::CreateAndIndexGoQueue(const std::string& name, const CloneSource& source, int count) {
    if (HasGoQueue(name)) return false;
    std::vector<Engine::GameObject*> made;
    // A negative count is clamped because the cast would turn it into a huge size. With a count of
    // 0 or less the key still gets an empty queue, which grows at the first spawn.
    made.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        made.push_back(CreateClone(name, source));
    return AddGoQueue(name, made);
}

void PoolBase::PoolTemplate(const std::string& name, const CloneSource& source, int count) {
    // A key that already has a master copy stops here, so its queue is left as it is.
    if (!CreateAndIndexClone(name, source)) return;
    CreateAndIndexGoQueue(name, source, count);
}

// Copies out in play are not visited. The visitor must not add keys or change this queue, as the
// loops keep using the same slot and ring positions.
void PoolBase::ForEachCopy(std::string_view name, const std::function<void(Engine::GameObject&)>& visit) {
    Slot* slot = FindSlot(name);
    if (!slot) return;
    if (Engine::GameObject* master = slot->master.Get()) visit(*master);
    for (std::size_t i = 0; i < slot->count; ++i)
        if (Engine::GameObject* copy = slot->ring[(slot->head + i) % slot->ring.size()].Get()) visit(*copy);
    for (std::size_t i = slot->reservedTaken; i < slot->reserved.size(); ++i)
        if (Engine::GameObject* copy = slot->reserved[i].Get()) visit(*copy);
}

std::size_t PoolBase::QueuedCount(std::string_view name) const {
    const Slot* slot = FindSlot(name);
    return slot ? slot->count : 0;
}

bool PoolBase::IsQueued(const Engine::GameObject& object) const {
    Engine::Handle h = object.GetHandle();
    // Uses find rather than StateOf so that a query adds no entry; the generation check rejects a
    // record left by an older object with the same handle index.
    auto it = copies.find(h.index);
    return it != copies.end() && it->second.generation == h.generation && it->second.queued;
}

Engine::GameObject* PoolBase::MakePoolHierarchy(std::string name) {
    Engine::GameObject* hierarchy = Engine::GameObject::Create(std::move(name));
    poolHierarchy = hierarchy;
    return hierarchy;
}

} // namespace Orvane
