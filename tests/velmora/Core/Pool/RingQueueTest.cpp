#include "velmora/Core/Pool/RingQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/AllocationCount.h"

namespace velmora {
namespace {

std::vector<int> Contents(const RingQueue<int>& q) {
    std::vector<int> out;
    for (int v : q) out.push_back(v);
    return out;
}

TEST(RingQueueTest, TakesFromTheFrontInTheOrderAdded) {
    RingQueue<int> q;
    EXPECT_TRUE(q.empty());
    for (int i = 1; i <= 5; ++i) q.push_back(i);
    EXPECT_EQ(q.size(), 5u);
    EXPECT_EQ(q.front(), 1);
    q.pop_front();
    q.pop_front();
    EXPECT_EQ(q.front(), 3);
    EXPECT_EQ(Contents(q), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(q[0], 3);
    EXPECT_EQ(q[2], 5);
}

// Entries that cross the end of the storage still read front to back, by index and by iteration,
// and growing a wrapped ring keeps that order.
TEST(RingQueueTest, KeepsTheOrderWhenTheRingWrapsAndWhenItGrows) {
    RingQueue<int> q;
    for (int i = 0; i < 16; ++i) q.push_back(i);
    const std::size_t room = q.capacity();
    for (int i = 0; i < 10; ++i) q.pop_front();
    for (int i = 16; i < 16 + 10; ++i) q.push_back(i);  // wraps into the slots just freed
    ASSERT_EQ(q.capacity(), room);
    std::vector<int> expected;
    for (int i = 10; i < 26; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(q), expected);
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i], expected[i]);

    for (int i = 26; i < 40; ++i) q.push_back(i);  // full while wrapped: grows
    EXPECT_GT(q.capacity(), room);
    expected.clear();
    for (int i = 10; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(q), expected);
}

// An entry is found again by the position it was given, however the ring wrapped or grew since,
// and not once it has left.
TEST(RingQueueTest, AnEntryKeepsItsPositionWhileQueued) {
    RingQueue<int> q;
    std::vector<std::uint64_t> at;
    for (int i = 0; i < 12; ++i) {
        at.push_back(q.EndPosition());
        q.push_back(i);
    }
    for (int i = 0; i < 8; ++i) q.pop_front();
    for (int i = 12; i < 60; ++i) {  // wraps, then grows twice
        at.push_back(q.EndPosition());
        q.push_back(i);
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(q.AtPosition(at[i]), nullptr) << i;
    for (int i = 8; i < 60; ++i) {
        ASSERT_NE(q.AtPosition(at[i]), nullptr) << i;
        EXPECT_EQ(*q.AtPosition(at[i]), i);
    }
    EXPECT_EQ(q.AtPosition(q.EndPosition()), nullptr);
    const std::uint64_t end = q.EndPosition();
    q.clear();
    EXPECT_EQ(q.AtPosition(at[59]), nullptr);
    EXPECT_EQ(q.EndPosition(), end);  // never given twice
    q.push_back(7);
    EXPECT_EQ(*q.AtPosition(end), 7);
}

TEST(RingQueueTest, ReusesItsRoomWithoutAllocating) {
    RingQueue<int> q;
    for (int i = 0; i < 100; ++i) q.push_back(i);
    q.clear();
    EXPECT_TRUE(q.empty());
    const testsupport::AllocationCount count;
    for (int round = 0; round < 1000; ++round) {
        for (int i = 0; i < 50; ++i) q.push_back(i);
        for (int i = 0; i < 50; ++i) q.pop_front();
    }
    EXPECT_EQ(count.Made(), 0);
}

TEST(RingQueueTest, ReleasesWhatItHeldWhenPoppedOrCleared) {
    RingQueue<std::shared_ptr<int>> q;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    q.push_back(first);
    q.push_back(second);
    q.pop_front();
    EXPECT_EQ(first.use_count(), 1);
    q.clear();
    EXPECT_EQ(second.use_count(), 1);
}

}  // namespace
}  // namespace velmora
