// Timed routines as C++20 coroutines: a timeline reads top to bottom.
//
//     Routine Respawn() { co_await WaitForSeconds(1.5f); ... }
//     StartRoutine(Respawn());
//
// A routine runs at once up to its first wait. Waits are measured in game time, so a paused game waits.
// Routines belong to a component and end with it: stopped when its object is deactivated or destroyed.
// Coroutine frames come from a free list, so starting routines during play does not touch the heap once warm.
#pragma once
#include "platform/time/Coroutine.h"
#include <cstddef>
#include <cstdint>

namespace Engine {

class Component;
using RoutineId = std::uint64_t;

// The scheduler's bookkeeping kept in each component: its routines form a chain through the scheduler's
// entries, so stopping one component's routines visits only its own. The chain is valid while `epoch`
// matches the scheduler's, which moves on whenever entries are compacted or cleared.
struct RoutineLinks {
    std::uint32_t first = UINT32_MAX;
    std::uint32_t last = UINT32_MAX;
    std::uint32_t epoch = 0;
};

class Routine {
public:
    struct promise_type {
        double wakeTime = 0;
        std::uint64_t wakeFrame = 0;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

// Waits this many seconds of game time (at least until the next frame).
struct WaitForSeconds {
    constexpr WaitForSeconds(float seconds_) noexcept : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

namespace Routines {
// Makes room for `routines` routines at once in all (their list entries and their frames, for the small
// frames most routines have), so that starting them in play allocates nothing. Called as a level loads; a
// second call for no more than the first makes nothing.
void Reserve(std::size_t routines);
RoutineId Start(Component* owner, Routine routine);
void Stop(RoutineId id);
void StopAll(const Component* owner);
// Resumes every routine whose wait is over. Called once per frame by the main loop, after Update.
void Tick();
std::size_t RunningCount();
void Clear();
} // namespace Routines

} // namespace Engine
