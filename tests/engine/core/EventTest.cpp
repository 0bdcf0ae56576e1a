/*
 * Checks which handlers an event calls and in what order, above all when handlers change the list
 * during a dispatch. Invoke works on the handlers listed when it began, so changes show from the
 * next Invoke, a nested one included. Handlers write strings into a vector and the whole sequence
 * is compared, which catches wrong order, missing calls and extra calls alike. A lambda that is to
 * be removed later is kept in a variable, since it equals only its own copies.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Free functions cannot capture, so First and Second reach the running test's record through this
// pointer. It is null outside EventTest, where they must not be called.
std::vector<std::string>* gCalls = nullptr;
void First(int v) {
    gCalls->push_back("first " + std::to_string(v));
}
void Second(int v) {
    gCalls->push_back("second " + std::to_string(v));
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    Event<int> ev;
};

TEST_F(EventTest, InvokesHandlersInOrderOfAddition) {
    ev.Add(&Second);
    ev.Add(&First);
    ev.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 4", "first 4"}));
}

TEST_F(EventTest, AddIgnoresAnEqualDelegateAndEmptyOnes) {
    Action<int> lambda([this](int) { calls.push_back("lambda"); });
    ev.Add(&First);
    ev.Add(&First);
    ev.Add(lambda);
    ev.Add(lambda);
    // Of five additions two remain: the repeated ones equal a listed handler, and the empty one is
    // not taken.
    ev.Add(Action<int>());
    EXPECT_EQ(ev.Count(), 2u);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "lambda"}));
}

TEST_F(EventTest, RemoveTakesOutOnlyAnEqualDelegate) {
    Action<int> lambda([this](int) { calls.push_back("lambda"); });
    ev.Add(&First);
    ev.Add(lambda);
    ev.Remove(
        Action<int>([this](int) { calls.push_back("lambda"); }));  // an equal-looking lambda is another one
    ev.Remove(&Second);                                            // not listed: no-op
    EXPECT_EQ(ev.Count(), 2u);
    ev.Remove(lambda);
    ev.Remove(&First);
    EXPECT_EQ(ev.Count(), 0u);
    ev.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ChangesMadeDuringInvokeApplyFromTheNextInvoke) {
    Action<int> second(&Second);
    // The first Invoke still calls First, although adder removed it before its turn, and does not
    // yet call second. In the second Invoke adder runs again, but its Add and Remove find nothing
    // left to change.
    Action<int> adder([&](int) {
        calls.push_back("adder");
        ev.Add(second);
        ev.Remove(&First);
    });
    ev.Add(adder);
    ev.Add(&First);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "first 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "second 2"}));
}

TEST_F(EventTest, ThrowingHandlerStopsDispatchAndReachesCaller) {
    ev.Add(&First);
    ev.Add(Action<int>([](int) { throw std::runtime_error("boom"); }));
    ev.Add(&Second);
    // Handlers ahead of the throwing one keep their effect, and those after it are not called.
    EXPECT_THROW(ev.Invoke(3), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3"}));
}

// Re-entrancy: every dispatch, nested ones included, calls exactly the handlers listed when it began.
class EventReentrancyTest : public ::testing::Test {
protected:
    // Each call wraps a new lambda, so two results with the same name are not equal. The recorded
    // text is the name plus the depth: "b1" is b called with depth 1, which the tests use for a
    // nested dispatch.
    Action<int> Log(std::string name) {
        return Action<int>([this, name](int depth) { calls.push_back(name + std::to_string(depth)); });
    }
    // Clears the record first, so the returned copy holds the calls of this dispatch alone.
    std::vector<std::string> Dispatch(int depth = 0) {
        calls.clear();
        ev.Invoke(depth);
        return calls;
    }
    std::vector<std::string> calls;
    Event<int> ev;
};

TEST_F(EventReentrancyTest, AHandlerAddingAHandlerReachesItFromTheNextDispatch) {
    Action<int> added = Log("added");
    // This handler adds again on each dispatch, but the delegate is equal to the listed one, so
    // the count stays at 3.
    ev.Add(Action<int>([&](int) { ev.Add(added); }));
    ev.Add(Log("b"));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"b0"}));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"b0", "added0"}));
    EXPECT_EQ(ev.Count(), 3u);
}

TEST_F(EventReentrancyTest, AHandlerRemovingItselfRunsOnceAndTheOthersStillRun) {
    // Declared before it is assigned because the handler captures it by reference to remove
    // itself. The copy in the list equals it, so Remove finds the entry.
    Action<int> once;
    once = Action<int>([&](int d) {
        calls.push_back("once" + std::to_string(d));
        ev.Remove(once);
    });
    ev.Add(Log("a"));
    ev.Add(once);
    ev.Add(Log("c"));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0", "once0", "c0"}));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0", "c0"}));
}

TEST_F(EventReentrancyTest, AHandlerRemovingALaterOneLeavesItInThisDispatchOnly) {
    Action<int> later = Log("later");
    ev.Add(Action<int>([&](int) { ev.Remove(later); }));
    ev.Add(later);
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"later0"}));
    // The remaining handler records nothing, so an empty result means that later was not called.
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{}));
}

TEST_F(EventReentrancyTest, ANestedDispatchSeesTheListAsItWasWhenItBegan) {
    // The outer dispatch drops c and adds d, then raises the event again: the nested one runs over
    // the changed list, the outer one goes on over its own.
    Action<int> c = Log("c");
    Action<int> d = Log("d");
    ev.Add(Action<int>([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only the outer dispatch changes the list and raises the event again; without this return
        // the recursion would not end.
        if (depth > 0) return;
        ev.Remove(c);
        ev.Add(d);
        ev.Invoke(depth + 1);
    }));
    ev.Add(Log("b"));
    ev.Add(c);
    // The nested dispatch runs inside a, so its calls over a, b, d come between a0 and b0. The
    // outer one then finishes its own list a, b, c.
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0", "a1", "b1", "d1", "b0", "c0"}));
    EXPECT_EQ(Dispatch(1), (std::vector<std::string>{"a1", "b1", "d1"}));
}

TEST_F(EventReentrancyTest, ChangesInANestedDispatchDoNotReachTheOuterOne) {
    Action<int> late = Log("late");
    ev.Add(Action<int>([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) ev.Invoke(1);
    }));
    ev.Add(Action<int>([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
        // The nested dispatch adds late after both dispatches have begun, so neither calls it. The
        // next one does.
        if (depth == 1) ev.Add(late);
    }));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
    EXPECT_EQ(Dispatch(1), (std::vector<std::string>{"a1", "b1", "late1"}));
}

TEST_F(EventReentrancyTest, AThrowInANestedDispatchEndsItAndLeavesTheListWhole) {
    bool fail = true;
    ev.Add(Action<int>([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            ev.Add(Log("added"));
            // Caught inside the handler, so the outer dispatch goes on to c0. The nested one ends
            // at the throwing handler, before it reaches c or the newly added one.
            EXPECT_THROW(ev.Invoke(1), std::runtime_error);
        }
    }));
    ev.Add(Action<int>([&](int depth) {
        if (fail && depth == 1) throw std::runtime_error("boom");
    }));
    ev.Add(Log("c"));
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0", "a1", "c0"}));
    fail = false;
    // Depth 1 keeps the first handler from adding another entry, so the count below is still 4.
    EXPECT_EQ(Dispatch(1), (std::vector<std::string>{"a1", "c1", "added1"}));
    EXPECT_EQ(ev.Count(), 4u);
}

TEST_F(EventReentrancyTest, AnEventMayBeClearedOrDestroyedByItsOwnHandler) {
    auto owned = std::make_unique<Event<int>>();
    owned->Add(Action<int>([&](int) {
        owned->Clear();
        // Destroys the event while its Invoke is running. The dispatch must not depend on the
        // event after this, and the running handler itself has to stay alive, since it still uses
        // its captures on the next line.
        owned.reset();
        calls.push_back("first");
    }));
    owned->Add(Log("second"));
    owned->Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second0"}));
    EXPECT_EQ(owned, nullptr);
}

TEST_F(EventReentrancyTest, CopiesOfAnEventChangeIndependently) {
    ev.Add(Log("a"));
    // The copy starts with the same handler but has its own list, so adding b to it leaves ev with
    // a alone.
    Event<int> copy = ev;
    copy.Add(Log("b"));
    ev.Remove(Log("a"));  // another lambda: no-op
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"a0"}));
    calls.clear();
    copy.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0"}));
}

}  // namespace
