#include "platform/time/Routine.h"

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <vector>

namespace Engine {
namespace {

// Free lists of coroutine frames in 64-byte size classes up to 1 KiB; bigger frames go to the heap. A class
// that runs dry gets a block of frames in one allocation, so that a crowd of new routines (every munition in
// a burst starting its lifetime) costs one allocation, not one each.
constexpr std::size_t FrameClass = 64;
constexpr std::size_t FrameClasses = 16;
constexpr std::size_t FramesPerBlock = 64;
struct FramePool {
    std::array<std::vector<void*>, FrameClasses> free;
    std::array<std::size_t, FrameClasses> made{}; // frames of each class, so a free list can hold them all
    std::vector<void*> blocks;
    ~FramePool() {
        for (void* block : blocks)
            ::operator delete(block);
    }
};
FramePool& framePool() {
    static FramePool* pool = new FramePool;
    return *pool;
}
// Adds `count` frames of class `cls` to its free list, in one allocation.
void GrowFrames(std::size_t cls, std::size_t count) {
    FramePool& pool = framePool();
    auto& list = pool.free[cls];
    const std::size_t frameSize = cls * FrameClass;
    auto* block = static_cast<unsigned char*>(::operator new(frameSize* count));
    pool.blocks.push_back(block);
    pool.made[cls] += count;
    list.reserve(pool.made[cls]);
    for (std::size_t i = count; i-- > 0;)
        list.push_back(block + i * frameSize);
}
// The classes of the frames most routines have (a handful of locals and a wait), made ahead by Reserve.
constexpr std::size_t SmallFrameClasses = 4;

constexpr std::uint32_t NoEntry = UINT32_MAX;

struct Entry {
    std::coroutine_handle<Routine::promise_type> handle; // null once released
    const Component* owner;
    Handle ownerHandle;
    RoutineId id;
    bool cancelled;
    std::uint32_t nextOfOwner; // the owner's next entry, or NoEntry
    // The wait, copied out of the coroutine frame so that a tick reads only this list.
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
};

// Entries stay in start order (the order routines resume in). A stopped entry is released at once where
// that is safe and dropped from the list when the list is next compacted, which keeps the indices that the
// owners' chains hold valid until then.
struct Scheduler {
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    RoutineId running = 0; // the routine being resumed now, if any
    bool ticking = false;
    std::uint32_t epoch = 1;
    std::size_t stopped = 0;             // stopped entries still in the list
    std::vector<std::uint32_t> released; // stopped during a tick, their frames destroyed at its end
};
Scheduler& scheduler() {
    static Scheduler* s = new Scheduler;
    return *s;
}

} // namespace

struct RoutineScheduler {
    static RoutineLinks& Links(const Component& c) { return c.routineLinks; }
};

namespace {

RoutineLinks& LinksOf(const Component& c) {
    RoutineLinks& links = RoutineScheduler::Links(c);
    if (links.epoch != scheduler().epoch) links = {NoEntry, NoEntry, scheduler().epoch};
    return links;
}

void Cancel(Scheduler& s, Entry& e) {
    e.cancelled = true;
    ++s.stopped;
    // A routine that stops itself is released once it suspends; during a tick, the tick releases it.
    if (e.id != s.running && !s.ticking && e.handle) {
        e.handle.destroy();
        e.handle = {};
    } else if (s.ticking) {
        s.released.push_back(static_cast<std::uint32_t>(&e - s.entries.data()));
    }
}

// Drops stopped entries, keeping the order, and rebuilds every owner's chain over the new indices.
void Compact(Scheduler& s) {
    ++s.epoch;
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        Entry e = s.entries[i];
        // An owner that went away without stopping its routines: nothing may reach through it.
        if (!e.cancelled && e.owner && Object::Resolve(e.ownerHandle) != e.owner) e.cancelled = true;
        if (e.cancelled) {
            if (e.handle) e.handle.destroy();
            continue;
        }
        e.nextOfOwner = NoEntry;
        if (e.owner) {
            RoutineLinks& links = LinksOf(*e.owner);
            if (links.first == NoEntry)
                links.first = out;
            else
                s.entries[links.last].nextOfOwner = out;
            links.last = out;
        }
        s.entries[out++] = e;
    }
    s.entries.resize(out);
    s.stopped = 0;
}

// Compacting rewrites every owner's chain, so it waits until a quarter of the list is stopped entries.
void CompactIfIdle(Scheduler& s) {
    if (!s.ticking && s.running == 0 && s.stopped > 64 && s.stopped * 4 > s.entries.size()) Compact(s);
}

bool IsReady(const Entry& e) {
    return Time::frameCount() >= e.wakeFrame && Time::time() >= e.wakeTime;
}

// Resumes one entry; returns false when it is finished and its frame was released.
bool Resume(Entry& e) {
    Scheduler& s = scheduler();
    RoutineId outer = s.running;
    s.running = e.id;
    e.handle.resume();
    s.running = outer;
    e.wakeTime = e.handle.promise().wakeTime;
    e.wakeFrame = e.handle.promise().wakeFrame;
    return !e.handle.done();
}

} // namespace

// Returning normally takes the coroutine to its final suspend point, so the scheduler releases it
// like one that finished.
void Routine::promise_type::unhandled_exception() {
    Log::Write("Routine: a timed routine ended with an exception.");
}

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + FrameClass - 1) / FrameClass;
    if (cls < FrameClasses) {
        FramePool& pool = framePool();
        auto& list = pool.free[cls];
        // A class that runs dry doubles, so that a level's high-water mark is met in a few steps.
        if (list.empty()) GrowFrames(cls, std::max(FramesPerBlock, pool.made[cls]));
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t cls = (size + FrameClass - 1) / FrameClass;
    if (cls < FrameClasses) {
        framePool().free[cls].push_back(p);
        return;
    }
    ::operator delete(p);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    // At time 10 in frame 100, a wait of 1.5 needs both time 11.5 and frame 101.
    h.promise().wakeTime = Time::time() + static_cast<double>(seconds);
    h.promise().wakeFrame = Time::frameCount() + 1;
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    // Time 0 leaves the frame count as the only condition, so this wait ends even while the game
    // is paused.
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = Time::frameCount() + 1;
}

namespace Routines {

void Reserve(std::size_t routines) {
    Scheduler& s = scheduler();
    s.entries.reserve(routines);
    s.released.reserve(routines);
    FramePool& pool = framePool();
    for (std::size_t cls = 1; cls <= SmallFrameClasses; ++cls)
        if (pool.made[cls] < routines) GrowFrames(cls, routines - pool.made[cls]);
}

RoutineId Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    Scheduler& s = scheduler();
    Entry e{h, owner, owner ? owner->GetHandle() : Handle{}, s.nextId++, false, NoEntry};
    // Run up to the first wait now, as the caller expects the routine's opening steps to have happened.
    if (!Resume(e)) {
        h.destroy();
        return e.id;
    }
    const auto index = static_cast<std::uint32_t>(s.entries.size());
    if (owner) {
        RoutineLinks& links = LinksOf(*owner);
        e.nextOfOwner = links.first;
        links.first = index;
        if (links.last == NoEntry) links.last = index;
    }
    s.entries.push_back(e);
    return e.id;
}

void Stop(RoutineId id) {
    Scheduler& s = scheduler();
    for (Entry& e : s.entries) {
        if (e.id != id || e.cancelled) continue;
        Cancel(s, e);
        break;
    }
    CompactIfIdle(s);
}

void StopAll(const Component* owner) {
    if (!owner) return;
    Scheduler& s = scheduler();
    RoutineLinks& links = LinksOf(*owner);
    for (std::uint32_t i = links.first; i != NoEntry; i = s.entries[i].nextOfOwner) {
        Entry& e = s.entries[i];
        if (!e.cancelled) Cancel(s, e);
    }
    links.first = links.last = NoEntry;
    CompactIfIdle(s);
}

void Tick() {
    Scheduler& s = scheduler();
    s.ticking = true;
    // Routines started during the tick are appended and wait at least until the next frame.
    std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = s.entries[i];
        if (e.cancelled || !IsReady(e)) continue;
        if (e.owner && Object::Resolve(e.ownerHandle) == nullptr) {
            Cancel(s, e);
            continue;
        }
        Entry copy = e; // resuming may append to entries and move them
        bool alive = Resume(copy);
        Entry& after = s.entries[i];
        after.wakeTime = copy.wakeTime;
        after.wakeFrame = copy.wakeFrame;
        if (!alive && !after.cancelled) Cancel(s, after);
    }
    s.ticking = false;
    for (std::uint32_t i : s.released)
        if (Entry& e = s.entries[i]; e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    s.released.clear();
    CompactIfIdle(s);
}

std::size_t RunningCount() {
    std::size_t n = 0;
    for (const Entry& e : scheduler().entries)
        if (!e.cancelled) ++n;
    return n;
}

void Clear() {
    Scheduler& s = scheduler();
    for (Entry& e : s.entries)
        if (e.handle) e.handle.destroy();
    s.entries.clear();
    s.released.clear();
    s.stopped = 0;
    ++s.epoch;
}

} // namespace Routines
} // namespace Engine
