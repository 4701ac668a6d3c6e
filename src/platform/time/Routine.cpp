#include "platform/time/Routine.h"

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/time/Time.h"

#include <array>
#include <exception>
#include <new>
#include <vector>

namespace Engine {
namespace {

// Free lists of coroutine frames in 64-byte size classes up to 1 KiB; bigger frames go to the heap.
constexpr std::size_t FrameClass = 64;
constexpr std::size_t FrameClasses = 16;
struct FramePool {
    std::array<std::vector<void*>, FrameClasses> free;
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list)
                ::operator delete(p);
    }
};
FramePool& framePool() {
    static FramePool* pool = new FramePool;
    return *pool;
}

struct Entry {
    std::coroutine_handle<Routine::promise_type> handle;
    const Component* owner;
    Handle ownerHandle;
    RoutineId id;
    bool cancelled;
};

struct Scheduler {
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    RoutineId running = 0; // the routine being resumed now, if any
    bool ticking = false;
};
Scheduler& scheduler() {
    static Scheduler* s = new Scheduler;
    return *s;
}

bool IsReady(const Routine::promise_type& p) {
    return Time::frameCount() >= p.wakeFrame && Time::time() >= p.wakeTime;
}

// Resumes one entry; returns false when it is finished and its frame was released.
bool Resume(Entry& e) {
    Scheduler& s = scheduler();
    RoutineId outer = s.running;
    s.running = e.id;
    e.handle.resume();
    s.running = outer;
    return !e.handle.done();
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Write("Routine: a timed routine ended with an exception.");
}

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + FrameClass - 1) / FrameClass;
    if (cls < FrameClasses) {
        auto& list = framePool().free[cls];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(cls* FrameClass);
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
    h.promise().wakeTime = Time::time() + static_cast<double>(seconds);
    h.promise().wakeFrame = Time::frameCount() + 1;
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = Time::frameCount() + 1;
}

namespace Routines {

RoutineId Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    Scheduler& s = scheduler();
    Entry e{h, owner, owner ? owner->GetHandle() : Handle{}, s.nextId++, false};
    // Run up to the first wait now, as the caller expects the routine's opening steps to have happened.
    if (!Resume(e)) {
        h.destroy();
        return e.id;
    }
    s.entries.push_back(e);
    return e.id;
}

void Stop(RoutineId id) {
    Scheduler& s = scheduler();
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (e.id != id || e.cancelled) continue;
        e.cancelled = true;
        if (e.id != s.running && !s.ticking) {
            e.handle.destroy();
            s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void StopAll(const Component* owner) {
    Scheduler& s = scheduler();
    for (std::size_t i = 0; i < s.entries.size();) {
        Entry& e = s.entries[i];
        if (e.owner == owner && !e.cancelled) {
            e.cancelled = true;
            // A routine that stops itself is released once it suspends; during a tick, Tick releases it.
            if (e.id != s.running && !s.ticking) {
                e.handle.destroy();
                s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

void Tick() {
    Scheduler& s = scheduler();
    s.ticking = true;
    // Routines started during the tick are appended and wait at least until the next frame.
    std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = s.entries[i];
        if (e.cancelled || !IsReady(e.handle.promise())) continue;
        if (e.owner && Object::Resolve(e.ownerHandle) == nullptr) {
            e.cancelled = true;
            continue;
        }
        Entry copy = e; // resuming may append to entries and move them
        bool alive = Resume(copy);
        if (!alive) s.entries[i].cancelled = true;
    }
    s.ticking = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (e.cancelled) {
            e.handle.destroy();
            continue;
        }
        s.entries[out++] = e;
    }
    s.entries.resize(out);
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
        e.handle.destroy();
    s.entries.clear();
}

} // namespace Routines
} // namespace Engine
