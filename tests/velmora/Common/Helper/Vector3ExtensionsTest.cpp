/*
 * Checks the two Vector3 rounding helpers component by component: RoundToInt goes to whole numbers
 * and RoundToIntAndHalf to multiples of 0.5. Both send ties to the even integer and clamp values
 * outside the int range.
 */
#include "velmora/Common/Helper/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velmora {
namespace {

using engine::Vector3;

struct RoundCase {
    Vector3 input;
    Vector3 expected;
};

TEST(Vector3Extensions, RoundToIntTiesToEven) {
    // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2, -2.5 to -2. Large values that are already
    // whole must come back unchanged.
    const std::vector<RoundCase> cases = {
        {{0.5f, 1.5f, -2.5f}, {0, 2, -2}},
        {{2.5f, -0.5f, -1.5f}, {2, 0, -2}},
        {{0.49f, 0.51f, -0.51f}, {0, 1, -1}},
        {{7, -3, 0}, {7, -3, 0}},
        {{16777215.0f, -8388609.0f, 1e6f + 0.5f}, {16777215.0f, -8388609.0f, 1e6f}},
    };
    for (const RoundCase& c : cases) EXPECT_EQ(c.expected, Vector3Extensions::RoundToInt(c.input)) << c.input;
}

TEST(Vector3Extensions, RoundToIntAndHalfSnapsToHalves) {
    // The results match doubling, rounding ties to even, then halving: 0.74 gives 1.48, 1, 0.5,
    // and 0.75 gives 1.5, 2, 1.
    const std::vector<RoundCase> cases = {
        {{0.3f, 0.74f, -0.26f}, {0.5f, 0.5f, -0.5f}},
        {{0.25f, 0.75f, 1.25f}, {0, 1, 1}},
        {{-0.25f, -0.75f, 2}, {0, -1, 2}},
        {{0.1f, 3.6f, -7.9f}, {0, 3.5f, -8}},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(c.expected, Vector3Extensions::RoundToIntAndHalf(c.input)) << c.input;
    }
}

TEST(Vector3Extensions, OutOfRangeComponentsSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 rounded = Vector3Extensions::RoundToInt({1e20f, -1e20f, nan});
    EXPECT_EQ(static_cast<float>(std::numeric_limits<int>::max()), rounded.x);
    EXPECT_EQ(static_cast<float>(std::numeric_limits<int>::min()), rounded.y);
    // NaN has no nearest integer and reads as 0.
    EXPECT_EQ(0.0f, rounded.z);
    // 2e9 fits an int but its double, 4e9, does not, so the limit applies to the doubled value and
    // the result is half of it.
    const Vector3 halves = Vector3Extensions::RoundToIntAndHalf({2e9f, -2e9f, nan});
    EXPECT_EQ(static_cast<float>(std::numeric_limits<int>::max()) * 0.5f, halves.x);
    EXPECT_EQ(static_cast<float>(std::numeric_limits<int>::min()) * 0.5f, halves.y);
    EXPECT_EQ(0.0f, halves.z);
}

}  // namespace
}  // namespace velmora
