/*
 * Pins DiviveColor as a float division per channel, alpha included, with no special case for a
 * zero divisor.
 */
#include "velmora/Common/Helper/ColorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

using engine::Color;

TEST(ColorExtensions, DiviveColorIsComponentWise) {
    EXPECT_EQ(Color(0.5f, 2, 0.25f, 4), ColorExtensions::DiviveColor({1, 4, 1, 2}, {2, 2, 4, 0.5f}));
}

TEST(ColorExtensions, DiviveColorByZeroFollowsIeee) {
    // 1/0 gives +inf, -1/0 gives -inf and 0/0 gives NaN.
    const Color c = ColorExtensions::DiviveColor({1, -1, 0, 1}, {0, 0, 0, 1});
    EXPECT_TRUE(std::isinf(c.r) && c.r > 0);
    EXPECT_TRUE(std::isinf(c.g) && c.g < 0);
    EXPECT_TRUE(std::isnan(c.b));
    EXPECT_EQ(1.0f, c.a);
}

}  // namespace
}  // namespace velmora
