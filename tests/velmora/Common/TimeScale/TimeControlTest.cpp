/*
 * Checks the small value types behind time-scale requests. Priority and Key each wrap an integer
 * and compare by it, while TimeControl pairs a priority with the scale it asks for.
 */
#include "velmora/Common/TimeScale/TimeControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

TEST(Priority, EqualsOnlyAnotherPriorityWithTheSameValue) {
    const Priority five(5);
    EXPECT_TRUE(five.Equals(Priority(5)));
    EXPECT_FALSE(five.Equals(Priority(6)));
    // The wrapped type counts as well as the number: a plain 5 or a Key of 5 is not equal to a
    // Priority of 5.
    EXPECT_FALSE(five.Equals(5));
    EXPECT_FALSE(five.Equals(5.0f));
    EXPECT_FALSE(five.Equals(Key(5)));
    EXPECT_FALSE(five.Equals(nullptr));
    // Equal priorities must hash alike, or hashed lookups would miss them.
    EXPECT_EQ(five.GetHashCode(), Priority(5).GetHashCode());
    EXPECT_EQ(std::hash<Priority>{}(five), std::hash<Priority>{}(Priority(5)));
}

TEST(Priority, OperatorsCompareValuesAsSignedIntegers) {
    const Priority low(-1), high(3);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low <= high);
    EXPECT_TRUE(high > low);
    EXPECT_TRUE(high >= low);
    EXPECT_TRUE(low != high);
    EXPECT_TRUE(Priority(3) == high);
    EXPECT_TRUE(Priority(3) >= high);
    EXPECT_TRUE(Priority(3) <= high);
    EXPECT_FALSE(Priority(3) > high);
    // An unsigned comparison would place the minimum above 0.
    EXPECT_TRUE(Priority(std::numeric_limits<std::int32_t>::min()) < Priority(0));
}

TEST(Key, ComparesByValueAndStepsWithWrapping) {
    Key key(1);
    EXPECT_TRUE(key.Equals(Key(1)));
    EXPECT_FALSE(key.Equals(Key(2)));
    EXPECT_EQ(key.GetHashCode(), 1);
    key.ToNext();
    EXPECT_EQ(key.Value, 2);
    Key last(std::numeric_limits<std::int32_t>::max());
    // Stepping past 2147483647 must wrap to -2147483648.
    last.ToNext();
    EXPECT_EQ(last.Value, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Key().Value, 0);
}

TEST(TimeControl, TakesThePriorityAsAPlainInteger) {
    const TimeControl control(4, 0.5f);
    EXPECT_EQ(control.Priority, Priority(4));
    EXPECT_FLOAT_EQ(control.ToTimeScale, 0.5f);
}

}  // namespace
