/*
 * Subscribes handlers with priorities and checks which ones a dispatch calls, and in what order.
 * Higher priorities come first, and equal ones follow the order of addition through a counter that
 * grows with each accepted add. A dispatch works on the list as it was when it began, so handlers
 * may add, remove, throw or dispatch again without changing the run in progress. The last test
 * compares the stored order with a simple model over many mixed operations.
 */
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using velmora::SequeneEventControl;

namespace {

struct Recorder {
    std::vector<std::string> Calls;
    // The handler keeps a pointer to this recorder, so the recorder must stay in place while the
    // handler can be called.
    engine::Action<> Named(std::string name) {
        return engine::Action<>([this, name] { Calls.push_back(name); });
    }
};

TEST(SequeneEventControl, EmptyListDispatchesNothing) {
    SequeneEventControl<> list;
    EXPECT_NO_THROW(list.Invoke());
    SequeneEventControl<int> generic;
    EXPECT_NO_THROW(generic.Invoke(3));
}

TEST(SequeneEventControl, HigherPriorityFirstAndAdditionOrderAmongEquals) {
    Recorder r;
    SequeneEventControl<> list;
    list.AddEvent(r.Named("A"), 0);
    list.AddEvent(r.Named("B"), 5);
    list.AddEvent(r.Named("C"), 0);
    list.AddEvent(r.Named("D"), -1);
    list.Invoke();
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"B", "A", "C", "D"}));
    r.Calls.clear();
    list.Invoke();  // the stored list stays in dispatch order and dispatches the same way again
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"B", "A", "C", "D"}));
}

TEST(SequeneEventControl, AddingListedHandlerKeepsFirstEntryAndPriority) {
    Recorder r;
    SequeneEventControl<> list;
    auto a = r.Named("A");
    list.AddEvent(a, -10);
    list.AddEvent(r.Named("B"), 0);
    // The second add is refused as a whole. If it raised the priority to 100, A would run before
    // B.
    list.AddEvent(a, 100);
    EXPECT_EQ(list.Count(), 2u);
    list.Invoke();
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"B", "A"}));
}

TEST(SequeneEventControl, RemovalAndAdditionDuringDispatchApplyFromNextDispatch) {
    Recorder r;
    SequeneEventControl<> list;
    auto late = r.Named("late");
    auto added = r.Named("added");
    list.AddEvent(engine::Action<>([&] {
                      r.Calls.push_back("first");
                      list.RemoveEvent(late);
                      list.AddEvent(added, 0);
                  }),
                  10);
    list.AddEvent(late, 0);
    list.Invoke();
    // "late" still runs although it was removed, and "added" does not run yet, because both
    // changes came after the dispatch began.
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"first", "late"}));
    r.Calls.clear();
    // The first handler repeats its changes here without effect: "late" is already gone and
    // "added" is already listed.
    list.Invoke();
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"first", "added"}));
}

TEST(SequeneEventControl, ThrowingHandlerStopsDispatchButKeepsSubscriptions) {
    Recorder r;
    SequeneEventControl<> list;
    bool fail = true;
    list.AddEvent(r.Named("before"), 2);
    list.AddEvent(engine::Action<>([&] {
                      if (fail) throw std::runtime_error("boom");
                  }),
                  1);
    list.AddEvent(r.Named("after"), 0);
    // The exception reaches the caller of Invoke, and the handlers after the throwing one are
    // skipped for this dispatch only.
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"before"}));
    fail = false;
    r.Calls.clear();
    list.Invoke();
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"before", "after"}));
}

struct Subscriber {
    std::vector<int>* Seen;
    void OnValue(int v) { Seen->push_back(v); }
};

TEST(SequeneEventControl, GenericListPassesPayloadInPriorityOrder) {
    std::vector<std::string> calls;
    SequeneEventControl<std::string> list;
    list.AddEvent(engine::Action<std::string>([&](std::string s) { calls.push_back("low:" + s); }), -1);
    list.AddEvent(engine::Action<std::string>([&](std::string s) { calls.push_back("first:" + s); }), 0);
    list.AddEvent(engine::Action<std::string>([&](std::string s) { calls.push_back("second:" + s); }), 0);
    list.Invoke("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:x", "second:x", "low:x"}));
    EXPECT_EQ(list.IndexCounter(), 3);
}

TEST(SequeneEventControl, SameMemberOfSameObjectIsOneSubscription) {
    std::vector<int> seen;
    Subscriber s{&seen};
    SequeneEventControl<int> list;
    list.AddEvent(engine::Action<int>::BindUnsafe<&Subscriber::OnValue>(&s), 0);
    // Two actions bound separately to the same member and object compare equal, so this add is
    // refused. The removal below relies on the same rule and needs no stored copy.
    list.AddEvent(engine::Action<int>::BindUnsafe<&Subscriber::OnValue>(&s), 3);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.IndexCounter(), 1);  // a refused add does not move the counter
    list.Invoke(7);
    list.RemoveEvent(engine::Action<int>::BindUnsafe<&Subscriber::OnValue>(&s));
    list.Invoke(8);
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST(SequeneEventControl, GenericAddIndexDriftsAfterManyAdditions) {
    // Past 100,000 additions the tie-break term reaches a whole priority step: a late entry of
    // priority 1 then sorts level with or below an old entry of priority 0.
    std::vector<std::string> calls;
    SequeneEventControl<int> list;
    list.AddEvent(engine::Action<int>([&](int) { calls.push_back("old0"); }), 0);
    // Removing a filler does not give its index back. "old0" has index 0 and "late1" gets 100001,
    // so the tie-break takes slightly more than one priority step from "late1" and puts it below
    // "old0".
    for (int i = 0; i < 100000; ++i) {
        engine::Action<int> filler([](int) {});
        list.AddEvent(filler, -5);
        list.RemoveEvent(filler);
    }
    list.AddEvent(engine::Action<int>([&](int) { calls.push_back("late1"); }), 1);
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"old0", "late1"}));
}

// Re-entrancy: every dispatch, nested ones included, calls exactly the entries listed when it began.
TEST(SequeneEventControl, ANestedDispatchSeesTheListAsItWasWhenItBegan) {
    std::vector<std::string> calls;
    SequeneEventControl<int> list;
    auto log = [&](std::string name) {
        return engine::Action<int>(
            [&calls, name](int depth) { calls.push_back(name + std::to_string(depth)); });
    };
    auto c = log("c");
    auto d = log("d");
    // Declared before it is assigned, so that the lambda can capture it by reference and remove
    // its own entry.
    engine::Action<int> self;
    self = engine::Action<int>([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Ends the recursion should this handler ever be reached by a nested dispatch.
        if (depth > 0) return;
        list.RemoveEvent(c);
        list.RemoveEvent(self);
        list.AddEvent(d, 5);  // above b: first in the nested dispatch
        list.Invoke(depth + 1);
    });
    list.AddEvent(self, 10);
    list.AddEvent(log("b"), 0);
    list.AddEvent(c, -1);
    list.Invoke(0);
    // The outer dispatch holds a, b, c. Handler a changes the list to d, b and dispatches that at
    // depth 1, giving d1 and b1. The outer run then goes on with its own b and c, although c is no
    // longer listed.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "d1", "b1", "b0", "c0"}));
    calls.clear();
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"d0", "b0"}));
}

TEST(SequeneEventControl, AThrowInANestedDispatchEndsOnlyThatDispatch) {
    std::vector<std::string> calls;
    SequeneEventControl<> list;
    int depth = 0;
    list.AddEvent(engine::Action<>([&] {
                      calls.push_back("top" + std::to_string(depth));
                      if (depth > 0) return;
                      ++depth;
                      // The exception is caught inside the first handler, so the outer dispatch
                      // never sees it and goes on to its second entry.
                      EXPECT_THROW(list.Invoke(), std::runtime_error);
                      // depth must be back at 0 before the outer dispatch reaches the second
                      // handler, which would otherwise throw there too.
                      --depth;
                  }),
                  1);
    list.AddEvent(engine::Action<>([&] {
                      if (depth > 0) throw std::runtime_error("boom");
                      calls.push_back("thrower0");
                  }),
                  0);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"top0", "top1", "thrower0"}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(SequeneEventControl, ADispatchThatChangesNothingKeepsTheStoredList) {
    SequeneEventControl<> list;
    int runs = 0;
    list.AddEvent(engine::Action<>([&] { ++runs; }), 0);
    list.AddEvent(engine::Action<>([&] { ++runs; }), 1);
    // The address of the stored entries stands in for a copy count: a dispatch that replaced the
    // list would leave different storage behind.
    const auto* stored = list.Events().data();
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(list.Events().data(), stored);  // not copied
}

// The stored order is the one the dispatch order defines, whatever adds, removes and dispatches came
// before: checked against appending every entry and sorting the whole list stably at each dispatch.
TEST(SequeneEventControl, KeepsTheOrderOfAStableSortAtEveryDispatch) {
    // Name is the handler's index in handlers, and AddIndex mirrors the counter the list keeps for
    // itself.
    struct Model {
        int Name;
        std::int32_t Priority;
        std::int32_t AddIndex;
    };
    for (const bool drift : {false, true}) {
        SCOPED_TRACE(drift ? "past 100,000 additions" : "fresh list");
        std::vector<int> calls;
        SequeneEventControl<int> list;
        std::vector<Model> model;
        std::vector<engine::Action<int>> handlers;
        std::int32_t counter = 0;
        if (drift) {
            // Each filler is removed again, so the list is empty but its counter stands at 99990.
            // The adds that follow then carry it across 100,000 within the 400 steps.
            for (; counter < 99990; ++counter) {
                engine::Action<int> filler([](int) {});
                list.AddEvent(filler, 0);
                list.RemoveEvent(filler);
            }
        }
        std::uint32_t seed = 12345;
        auto next = [&seed](std::uint32_t n) {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on each
            // platform. The shift drops the low bits, which repeat after short periods in this
            // kind of generator.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        for (int step = 0; step < 400; ++step) {
            const std::uint32_t op = next(10);
            // Of the ten values, 0 to 5 add, 6 and 7 remove, and 8 and 9 dispatch. A removal drawn
            // while the model is empty becomes a dispatch.
            if (op < 6) {
                const int name = static_cast<int>(handlers.size());
                handlers.emplace_back([&calls, name](int) { calls.push_back(name); });
                // Only four priorities, -2 to 1, are used, so ties are frequent and the tie-break
                // is tested often.
                const auto priority = static_cast<std::int32_t>(next(4)) - 2;
                list.AddEvent(handlers.back(), priority);
                // Each handler is new, so no add is refused and the model's counter may advance
                // every time.
                model.push_back({name, priority, counter++});
            } else if (op < 8 && !model.empty()) {
                const std::size_t at = next(static_cast<std::uint32_t>(model.size()));
                list.RemoveEvent(handlers[static_cast<std::size_t>(model[at].Name)]);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                // Sorting in place keeps the earlier order among equal keys, and newer entries
                // stand behind older ones because they were appended.
                std::stable_sort(model.begin(), model.end(), [](const Model& a, const Model& b) {
                    return velmora::detail::SortKey(a.Priority, a.AddIndex) >
                           velmora::detail::SortKey(b.Priority, b.AddIndex);
                });
                std::vector<int> expected;
                for (const Model& m : model) expected.push_back(m.Name);
                calls.clear();
                list.Invoke(0);
                ASSERT_EQ(calls, expected) << "at step " << step;
            }
        }
        // Removals and dispatches must leave the counter alone; only adds move it.
        EXPECT_EQ(list.IndexCounter(), counter);
    }
}

}  // namespace
