// Counts heap allocations made by this test program, to check that changing an event's list while it is
// being raised copies nothing.
#include "core/CoreDelegate.h"

#include <gtest/gtest.h>

#include "support/HeapAllocations.h"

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

    const long before = Testing::HeapAllocations();
    event.Raise(nullptr);
    event.Raise(nullptr);
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);

    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(stays.calls, 2);
    EXPECT_EQ(joins.calls, 1); // joined during the first raise: called from the second on
    EXPECT_EQ(event.Count(), 2u);
}

} // namespace
