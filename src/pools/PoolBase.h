// The base of every pool: inactive copies of object templates kept under one parent, handed out by name and
// taken back by physics layer.
//
// A copy's object name is its pool key and its layer says which pool owns it, so a copy finds its way home
// from anywhere. Each key gets a slot, found by name through one hash lookup; its queue is a ring over a
// vector sized when the pool fills, so a spawn or a despawn allocates nothing and never walks the copies.
// The pool also remembers which copies wait in a queue: a second despawn of the same copy is refused, as
// otherwise that copy would be handed out twice. A pool never shrinks and never frees a copy.
#pragma once
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvane {

// What a copy is made from: an object template (a pool's first copies) or a live object (its master copy).
struct CloneSource {
    CloneSource(const Engine::Prefab& prefab_) : prefab(&prefab_) {}
    CloneSource(const Engine::GameObject& object_) : object(&object_) {}
    const Engine::Prefab* prefab = nullptr;
    const Engine::GameObject* object = nullptr;
};

class PoolBase : public Engine::Component {
public:
    // The physics layer given to every copy and expected back on Despawn.
    virtual int Layer() const = 0;
    // Makes the pool's top-level parent of all copies (see MakePoolHierarchy).
    virtual void CreateHierarchy() = 0;
    // Fills the pool; runs once, from a start-up stage.
    virtual void Pool() = 0;

    // An inactive copy made active (its enabling hooks run before this returns), or null when `name` is
    // not a key of this pool. An empty queue first grows by GrowthBlock copies.
    virtual Engine::GameObject* Spawn(std::string_view name);
    // Grows the queue of `name` by one copy: a reserved one (see ReserveCopies) or a new copy of its master
    // copy.
    virtual void ExpandPool(std::string_view name);
    virtual Engine::GameObject* FindGoClone(std::string_view name);
    // A new inactive copy named `name` on this pool's layer under the pool hierarchy.
    virtual Engine::GameObject* CreateClone(const std::string& name, const CloneSource& source);
    // Always deactivates; queues the object again only when it belongs to this pool and is not queued yet.
    virtual void Despawn(Engine::GameObject& object);

    Engine::GameObject* PoolHierarchy() const { return poolHierarchy.Get(); }

    // Filling. The first master copy and the first queue given for a key win; later ones are refused.
    bool HasGoClone(std::string_view name) const;
    bool HasGoQueue(std::string_view name) const;
    bool AddGoClone(const std::string& name, Engine::GameObject& master);
    bool AddGoQueue(const std::string& name, std::span<Engine::GameObject* const> copies);
    // Makes the master copy of a key unless the key has one; true when it made one.
    bool CreateAndIndexClone(const std::string& name, const CloneSource& source);
    // Makes `count` copies into a new queue unless the key has a queue; true when it made one.
    bool CreateAndIndexGoQueue(const std::string& name, const CloneSource& source, int count);
    // The filling convention of the concrete pools: master copy, then `count` queued copies, each only for a
    // key seen for the first time.
    void PoolTemplate(const std::string& name, const CloneSource& source, int count);

    // Makes `count` copies of the master copy of `name` now and keeps them back, out of the queue, for the
    // queue's growth: a pool whose copies must enter the queue one at a time (see GrowthBlock) still grows
    // in play without building anything.
    void ReserveCopies(const std::string& name, int count);
    // Reserved copies of `name` not yet moved into its queue.
    std::size_t ReservedCount(std::string_view name) const;
    bool IsReserved(const Engine::GameObject& object) const;

    // Calls `visit` with the master copy of `name`, each copy waiting in its queue and each reserved one:
    // for fitting out every copy of a key at load.
    void ForEachCopy(std::string_view name, const std::function<void(Engine::GameObject&)>& visit);

    // Copies waiting in the queue of `name` (0 when there is no such queue).
    std::size_t QueuedCount(std::string_view name) const;
    // True while the object waits in one of this pool's queues.
    bool IsQueued(const Engine::GameObject& object) const;

protected:
    // How many copies an empty queue of a key with `made` copies grows by: one, or with `growsByBlock`
    // half the copies it has (at least one). A copy wakes (Awake) when it is made, so only a pool
    // whose copies do not depend on the moment they are made (effects) grows ahead of need.
    std::size_t GrowthBlock(std::size_t made) const;
    bool growsByBlock = false;

    // Creates an empty top-level object under `name` and makes it the pool hierarchy.
    Engine::GameObject* MakePoolHierarchy(std::string name);
    void SetPoolHierarchy(Engine::GameObject* hierarchy) { poolHierarchy = hierarchy; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // One pool key: its master copy and its first-in-first-out queue (a ring: `head` is the oldest entry).
    struct Slot {
        std::string name;
        Engine::Ref<Engine::GameObject> master;
        std::vector<Engine::Ref<Engine::GameObject>> ring;
        std::size_t head = 0;
        std::size_t count = 0;
        // Copies made for the queue, handed out or not.
        std::size_t made = 0;
        // Copies made ahead for the queue's growth, moved in from the front.
        std::vector<Engine::Ref<Engine::GameObject>> reserved;
        std::size_t reservedTaken = 0;
        bool hasQueue = false;
        // Copies made ahead and not yet taken into the queue.
        std::size_t HeldBack() const { return reserved.size() - reservedTaken; }
        // Every copy this key has: made for the queue or held back.
        std::size_t Owned() const { return made + HeldBack(); }
    };
    struct CopyState {
        std::uint32_t generation = 0;
        bool queued = false;
    };

    Engine::GameObject* TakeReserved(Slot& slot);
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;
    Slot& SlotFor(const std::string& name);
    // Grows the ring of `slot` to at least `entries` entries, keeping its order.
    static void MakeRoom(Slot& slot, std::size_t entries);
    void Enqueue(Slot& slot, Engine::GameObject& copy, CopyState& state);
    // The oldest queued copy that still exists, or null.
    Engine::GameObject* Dequeue(Slot& slot);
    CopyState& StateOf(const Engine::GameObject& object);

    std::vector<Slot> slots;
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> slotByName;
    std::unordered_map<std::uint32_t, CopyState> copies; // by object handle slot
    Engine::Ref<Engine::GameObject> poolHierarchy;
};

} // namespace Orvane
