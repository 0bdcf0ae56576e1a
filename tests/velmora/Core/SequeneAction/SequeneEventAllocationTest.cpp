// Raising a prioritised event must not allocate: this program counts every allocation made through
// operator new while the counter is on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every replaceable form that pairs with free(), so the sanitizer sees matching allocation kinds.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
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
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) {
        generic.Invoke(1);
        plain.Invoke();
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(sum, 10 * (500 * 3 + 500));
}

TEST(SequeneEventAllocation, OnlyAChangeDuringADispatchCopiesTheList) {
    velmora::SequeneEventControl<> list;
    list.AddEvent(engine::Action<>([] {}), 0);
    engine::Action<> added([] {});
    list.AddEvent(engine::Action<>([&] { list.AddEvent(added, 0); }), 1);
    gAllocations = 0;
    gCounting = true;
    list.Invoke();  // copies once, for the entry added during the dispatch
    const long duringDispatch = gAllocations.load();
    gAllocations = 0;
    list.Invoke();  // the entry is listed already: nothing changes, nothing is copied
    gCounting = false;
    EXPECT_GT(duringDispatch, 0);
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(list.Count(), 3u);
}

}  // namespace
