/*
 * Checks GetSubList, whose start and end are both inclusive indices: 1..3 yields three items. A
 * range that does not fit the list throws std::out_of_range with a fixed message.
 */
#include "velmora/Common/Helper/ListExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct RangeCase {
    int start, end;
};

TEST(ListExtensions, GetSubListIncludesBothEnds) {
    const std::vector<int> list{10, 11, 12, 13, 14};
    EXPECT_EQ((std::vector<int>{11, 12, 13}), ListExtensions::GetSubList(list, 1, 3));
    EXPECT_EQ((std::vector<int>{12}), ListExtensions::GetSubList(list, 2, 2));
    EXPECT_EQ(list, ListExtensions::GetSubList(list, 0, 4));
}

TEST(ListExtensions, GetSubListRejectsBadRanges) {
    const std::vector<std::string> list{"a", "b", "c", "d", "e"};
    // In turn: start after end, negative start, end one past the last index 4, negative end, and
    // both past the end.
    for (const RangeCase& c : std::vector<RangeCase>{{3, 2}, {-1, 2}, {2, 5}, {0, -1}, {5, 5}}) {
        try {
            ListExtensions::GetSubList(list, c.start, c.end);
            ADD_FAILURE() << "no error for " << c.start << ".." << c.end;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ("Chỉ số bắt đầu hoặc kết thúc không hợp lệ.", e.what());
        }
    }
    // An empty list has no valid index, so even 0..0 is refused.
    EXPECT_THROW(ListExtensions::GetSubList(std::vector<int>{}, 0, 0), std::out_of_range);
}

}  // namespace
}  // namespace velmora
