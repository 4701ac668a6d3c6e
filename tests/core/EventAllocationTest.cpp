// Counts heap allocations made by this test program, to check that changing an event's list while it is
// being raised copies nothing.
#include "core/CoreDelegate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// GCC sees free() meet a pointer from operator new once these are inlined; here they are one allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form of the allocator is replaced, so that each new meets the delete of the same allocator.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace Orvane;

// A listener that leaves the event it listens to when called (as a spawner unhooks itself from the event
// that ends its level), and may bring another one in.
struct Leaver {
    CoreEvent* event = nullptr;
    CoreDelegate join;
    int calls = 0;
    void OnRaise() {
        ++calls;
        event->Unsubscribe(CoreDelegate::Bind<&Leaver::OnRaise>(this));
        if (join) event->Subscribe(join);
    }
};

struct Counter {
    int calls = 0;
    void OnRaise() { ++calls; }
};

TEST(EventAllocationTest, SubscribingAndUnsubscribingDuringARaiseAllocatesNothingWithRoomReserved) {
    CoreEvent event;
    Counter stays, joins;
    Leaver leaver{&event, CoreDelegate::Bind<&Counter::OnRaise>(&joins)};
    event.Reserve(4);
    event.Subscribe(CoreDelegate::Bind<&Leaver::OnRaise>(&leaver));
    event.Subscribe(CoreDelegate::Bind<&Counter::OnRaise>(&stays));

    const long before = allocations.load();
    event.Raise(nullptr);
    event.Raise(nullptr);
    EXPECT_EQ(allocations.load() - before, 0);

    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(stays.calls, 2);
    EXPECT_EQ(joins.calls, 1); // joined during the first raise: called from the second on
    EXPECT_EQ(event.Count(), 2u);
}

} // namespace
