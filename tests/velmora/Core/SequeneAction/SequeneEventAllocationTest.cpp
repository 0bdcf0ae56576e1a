// Raising a prioritised event must not allocate: this program counts every allocation made through
// operator new while a count is open.
#include <gtest/gtest.h>

#include "tests/support/AllocationCount.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace {

TEST(SequeneEventAllocation, RaisingAnEventAllocatesNothing) {
    long sum = 0;
    velmora::SequeneEventControl<int> generic;
    velmora::SequeneEventControl<> plain;
    for (int i = 0; i < 500; ++i) {
        generic.AddEvent(engine::Action<int>([&sum](int v) { sum += v; }), i % 7);
        plain.AddEvent(engine::Action<>([&sum] { ++sum; }), i % 7);
    }
    bool nested = false;
    generic.AddEvent(engine::Action<int>([&](int) {
                         if (nested) return;
                         nested = true;
                         generic.Invoke(2);  // a nested dispatch pins the same list
                         nested = false;
                     }),
                     -1);
    testsupport::AllocationCount count;
    for (int i = 0; i < 10; ++i) {
        generic.Invoke(1);
        plain.Invoke();
    }
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(sum, 10 * (500 * 3 + 500));
}

TEST(SequeneEventAllocation, OnlyAChangeDuringADispatchCopiesTheList) {
    velmora::SequeneEventControl<> list;
    list.AddEvent(engine::Action<>([] {}), 0);
    engine::Action<> added([] {});
    list.AddEvent(engine::Action<>([&] { list.AddEvent(added, 0); }), 1);
    testsupport::AllocationCount count;
    list.Invoke();  // copies once, for the entry added during the dispatch
    const long duringDispatch = count.Made();
    count.Restart();
    list.Invoke();  // the entry is listed already: nothing changes, nothing is copied
    EXPECT_GT(duringDispatch, 0);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(list.Count(), 3u);
}

}  // namespace
