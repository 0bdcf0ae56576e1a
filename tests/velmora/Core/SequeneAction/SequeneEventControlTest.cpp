#include "velmora/Core/SequeneAction/SequeneEventControl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using velmora::SequeneEventControl;

namespace {

struct Recorder {
    std::vector<std::string> Calls;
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
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"first", "late"}));
    r.Calls.clear();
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
    for (int i = 0; i < 100000; ++i) {
        engine::Action<int> filler([](int) {});
        list.AddEvent(filler, -5);
        list.RemoveEvent(filler);
    }
    list.AddEvent(engine::Action<int>([&](int) { calls.push_back("late1"); }), 1);
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"old0", "late1"}));
}

}  // namespace
