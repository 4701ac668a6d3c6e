/*
 * Checks how events call their subscribers: in subscription order, once per entry, on the list as
 * it stood when the raise began, even when a listener changes that list or raises the same event
 * again. Most tests let listeners append words to a local trace and compare it with the expected
 * sequence, so both order and number of calls are pinned. The last two tests cover the value
 * holders that raise an event only when their value really changes.
 */
#include "core/ChangingBool.h"
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane;

namespace {

// Writes its name into a trace owned by the test. Two methods on one object let a test show that a
// subscription is matched by target and method together.
struct Recorder {
    std::vector<std::string>* trace;
    std::string name;
    void OnScore(const ScoreArgs* args) { trace->push_back(name + ":" + std::to_string(args->CurrentScore)); }
    void OnAnything() { trace->push_back(name); }
};

// Counts how many records were built, to show an event without subscribers builds none.
struct CountedArgs : EventArgs {
    // Static, because the records are built inside RaiseWith where the test can't reach them. It
    // carries over between tests, so a test sets it to zero first.
    static inline int built = 0;
    explicit CountedArgs(int) { ++built; }
};

} // namespace

TEST(CoreEvent, CallsInOrderOncePerEntryAndUnsubscribesTheLastEqualEntry) {
    std::vector<std::string> trace;
    Recorder a{&trace, "a"}, b{&trace, "b"};
    CoreEvent e;
    e.Subscribe(CoreDelegate::Bind<&Recorder::OnScore>(&a));
    e.Subscribe(CoreDelegate::Bind<&Recorder::OnScore>(&b));
    e.Subscribe(CoreDelegate::Bind<&Recorder::OnScore>(&a));
    RaiseWith<ScoreArgs>(e, 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:5", "b:5", "a:5"}));

    trace.clear();
    // The list is a, b, a. Removing the first equal entry instead would leave b, a and give "b:7",
    // "a:7" below.
    e.Unsubscribe(CoreDelegate::Bind<&Recorder::OnScore>(&a)); // the last "a" goes
    e.Unsubscribe(
        CoreDelegate::Bind<&Recorder::OnAnything>(&b)); // never subscribed: same target, other method
    RaiseWith<ScoreArgs>(e, 7);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST(CoreEvent, NoSubscribersBuildsNoRecord) {
    CoreEvent e;
    CountedArgs::built = 0;
    RaiseWith<CountedArgs>(e, 1);
    EXPECT_EQ(CountedArgs::built, 0);
    // One subscriber is enough for the record to be built, even though this one ignores it.
    e.Subscribe(CoreDelegate::Function([](const EventArgs*) {}));
    RaiseWith<CountedArgs>(e, 1);
    EXPECT_EQ(CountedArgs::built, 1);
}

TEST(CoreEvent, ARaiseWalksTheListAsItStoodWhenItBegan) {
    std::vector<std::string> trace;
    CoreEvent e;
    // The delegates are kept in variables because unsubscribing needs one equal to the entry, and
    // the listener below has to name both while it runs.
    CoreDelegate late = CoreDelegate::Function([&](const EventArgs*) { trace.push_back("late"); });
    CoreDelegate second = CoreDelegate::Function([&](const EventArgs*) { trace.push_back("second"); });
    CoreDelegate first = CoreDelegate::Function([&](const EventArgs*) {
        trace.push_back("first");
        e.Subscribe(late);     // joins for later raises only
        e.Unsubscribe(second); // still called in this raise
    });
    e.Subscribe(first);
    e.Subscribe(second);
    e.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    trace.clear();
    e.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "late"}));
}

TEST(CoreEvent, NestedRaisesCompleteBeforeTheOuterRaiseGoesOn) {
    std::vector<std::string> trace;
    CoreEvent outer, inner;
    int depth = 0;
    inner.Subscribe(CoreDelegate::Function([&](const EventArgs*) { trace.push_back("inner"); }));
    outer.Subscribe(CoreDelegate::Function([&](const EventArgs*) {
        trace.push_back("outer1");
        inner.Raise(nullptr);
        // Only the first call finds depth at 0, which ends the recursion. The nested raise runs
        // "outer1", "inner" and "outer2" to its end, and then the outer raise goes on to its own
        // "outer2", hence the two at the end of the trace.
        if (depth++ == 0) outer.Raise(nullptr); // the same event, once more, from inside
    }));
    outer.Subscribe(CoreDelegate::Function([&](const EventArgs*) { trace.push_back("outer2"); }));
    outer.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer1", "inner", "outer1", "inner", "outer2", "outer2"}));
}

TEST(CoreEvent, AnEntryUnsubscribedDuringARaiseIsCalledOnlyByTheRaisesAlreadyUnderWay) {
    std::vector<std::string> trace;
    CoreEvent e;
    int depth = 0;
    CoreDelegate second = CoreDelegate::Function([&](const EventArgs*) { trace.push_back("second"); });
    e.Subscribe(CoreDelegate::Function([&](const EventArgs*) {
        trace.push_back("first");
        // The nested raise comes back into this listener with depth at 1 and stops here, so the
        // change and the second raise happen once.
        if (depth++ > 0) return;
        e.Unsubscribe(second);
        e.Raise(nullptr); // begun after the change: without "second"
    }));
    e.Subscribe(second);
    e.Raise(nullptr);
    // The second "first" comes from the nested raise, and "second" from the outer one, which still
    // walks the list it began with.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "first", "second"}));
    EXPECT_EQ(e.Count(), 1u);
    trace.clear();
    e.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    // Gone for good: unsubscribing it again finds nothing and leaves the other entry.
    e.Unsubscribe(second);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(CoreEvent, ACopyOfAnEventKeepsItsOwnListOnceEitherChanges) {
    std::vector<std::string> trace;
    Recorder a{&trace, "a"}, b{&trace, "b"};
    CoreEvent original;
    original.Subscribe(CoreDelegate::Bind<&Recorder::OnAnything>(&a));
    // Both events hold just "a" at this point. The copy then gains "b" and the original loses "a",
    // so a list still shared after the changes would show up in one of the two traces.
    CoreEvent copy = original;
    copy.Subscribe(CoreDelegate::Bind<&Recorder::OnAnything>(&b));
    original.Unsubscribe(CoreDelegate::Bind<&Recorder::OnAnything>(&a));
    original.Raise(nullptr);
    EXPECT_TRUE(trace.empty());
    copy.Raise(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
}

TEST(CoreEvent, EventsWithoutDataPassNoRecord) {
    CoreEvent e;
    // Starts as a non-null marker that is never dereferenced, so the final null proves that the
    // listener was called and was handed null.
    const EventArgs* seen = reinterpret_cast<const EventArgs*>(1);
    e.Subscribe(CoreDelegate::Function([&](const EventArgs* args) { seen = args; }));
    e.Raise(nullptr);
    EXPECT_EQ(seen, nullptr);
}

TEST(ChangingBool, CallsOnlyOnRealChanges) {
    ChangingBool b;
    int toTrue = 0, toFalse = 0;
    b.OnChangeToTrue.Subscribe(Action::Function([&] { ++toTrue; }));
    b.OnChangeToFalse.Subscribe(Action::Function([&] {
        ++toFalse;
        EXPECT_FALSE(b.CurrentValue()); // the value is stored before the call
    }));
    // Setting the value it already holds must not raise, so a listener is not told of the starting
    // value.
    b.SetCurrentValue(false); // already false at creation
    EXPECT_EQ(toFalse, 0);
    b.SetCurrentValue(true);
    b.SetCurrentValue(true);
    b.SetCurrentValue(false);
    EXPECT_EQ(toTrue, 1);
    EXPECT_EQ(toFalse, 1);
}

TEST(ChangingState, CallsOnceForEachChange) {
    ChangingState<MoverState> s;
    int calls = 0;
    s.OnStateChange.Subscribe(Action::Function([&] { ++calls; }));
    s.SetCurrent(MoverState::NotMoving);
    s.SetCurrent(MoverState::Moving);
    // Two calls for two sets means the first one was a change too: a new ChangingState does not
    // start out as NotMoving.
    EXPECT_EQ(calls, 2);
    s.SetCurrent(MoverState::Moving);
    EXPECT_EQ(calls, 2);
}
