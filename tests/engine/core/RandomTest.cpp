/*
 * Checks the seeded generator for repeatability, for the exact ends of its ranges and for an even
 * spread. The generator's state is shared by all callers, so each test seeds it with InitState
 * before drawing, and the order in which tests run doesn't matter. Fixed seeds also make the
 * statistical checks repeatable: they pass or fail the same way on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// Reseeds first, so the list depends on the seed alone and not on earlier draws.
std::vector<float> Values(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Value());
    return out;
}

// Index of the first draw after InitState(seed) for which Value() is exactly `target`, or -1.
long long FirstDrawEqualTo(int seed, float target, long long limit) {
    Random::InitState(seed);
    for (long long i = 0; i < limit; ++i) {
        // The index equals the number of draws before the hit. Reseeding and discarding that many
        // makes the next draw the target.
        if (Random::Value() == target) return i;
    }
    return -1;
}

TEST(RandomTest, SequenceIsFixedPerSeed) {
    EXPECT_EQ(Values(42, 200), Values(42, 200));
    EXPECT_NE(Values(42, 200), Values(43, 200));
    EXPECT_NE(Values(0, 200), Values(-1, 200));
    // Pinned so a change of algorithm (which would change every seeded run) is noticed.
    Random::InitState(2026);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(0, 1000));
    EXPECT_EQ((std::vector<int>{748, 967, 472, 891, 616, 906, 142, 512}), drawn);
}

TEST(RandomTest, ValueStaysInTheClosedUnitInterval) {
    Random::InitState(7);
    double sum = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 200000 uniform draws has a standard error of about 0.00065, so 0.01 leaves a
    // margin of some fifteen times that.
    EXPECT_NEAR(0.5, sum / n, 0.01);
}

TEST(RandomTest, BothEndsOfTheFloatRangeAreReachable) {
    // Each end has probability 2^-23 per draw; for this seed both turn up within 2^21 draws.
    const int seed = 4;
    // 2^21 draws at 2^-23 each give an expected quarter of a hit per end. Many other seeds would
    // therefore find none, and the asserts below would stop the test.
    const long long zeroAt = FirstDrawEqualTo(seed, 0.0f, 1LL << 21);
    const long long oneAt = FirstDrawEqualTo(seed, 1.0f, 1LL << 21);
    ASSERT_GE(zeroAt, 0);
    ASSERT_GE(oneAt, 0);
    // The same draw given to Range lands exactly on the matching end, also for a reversed range.
    const auto rangeAt = [&](long long index, float a, float b) {
        Random::InitState(seed);
        for (long long i = 0; i < index; ++i) Random::Value();
        return Random::Range(a, b);
    };
    EXPECT_EQ(0.1f, rangeAt(zeroAt, 0.1f, 0.7f));
    EXPECT_EQ(0.7f, rangeAt(oneAt, 0.1f, 0.7f));
    EXPECT_EQ(5.0f, rangeAt(zeroAt, 5.0f, -3.0f));
    EXPECT_EQ(-3.0f, rangeAt(oneAt, 5.0f, -3.0f));
}

TEST(RandomTest, FloatRangeStaysBetweenItsEnds) {
    struct Case {
        float A, B;
    };
    // The cases cover rounding near an end, reversed, negative and equal ends, a width of twice
    // FLT_MAX that overflows float, and subnormal values.
    const Case cases[] = {{0.1f, 0.7f}, {5.0f, -3.0f},       {-2.0f, -1.0f},
                          {0.3f, 0.3f}, {-FLT_MAX, FLT_MAX}, {1e-40f, 2e-40f}};
    Random::InitState(99);
    for (const Case& c : cases) {
        const float lo = std::fmin(c.A, c.B);
        const float hi = std::fmax(c.A, c.B);
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.A, c.B);
            // A NaN fails both comparisons, so this catches it along with values out of range.
            ASSERT_TRUE(v >= lo && v <= hi) << v << " outside " << c.A << ", " << c.B;
        }
    }
}

TEST(RandomTest, IntRangeExcludesItsUpperEnd) {
    struct Case {
        int Min, Max;
        std::set<int> Expected;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {3, 0, {3, 2, 1}},  // reversed: (max, min]
        {5, 5, {5}},       {7, 8, {7}},
    };
    Random::InitState(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 2000 draws practically can't miss one, so comparing
        // whole sets finds both missing and extra values. Range(3, 0) includes its first argument
        // and excludes its second, giving 3, 2 and 1.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.Min, c.Max));
        EXPECT_EQ(c.Expected, seen) << c.Min << ", " << c.Max;
    }
    for (int i = 0; i < 20000; ++i) {
        // The width here is 2^32 - 1, which doesn't fit in an int.
        const int full = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(full, INT_MAX);
        const int reversed = Random::Range(INT_MAX, INT_MIN);
        ASSERT_GT(reversed, INT_MIN);
    }
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
    Random::InitState(11);
    int outsideHalf = 0;
    double sx = 0;
    double sy = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // 0.25 is the square of radius 0.5, which saves a root. The inner disc holds a quarter of
        // the area, so 0.75 should lie outside; drawing the radius itself uniformly would give
        // only 0.5.
        if (p.x * p.x + p.y * p.y > 0.25f) ++outsideHalf;
        sx += p.x;
        sy += p.y;
    }
    EXPECT_NEAR(0.0, sx / n, 0.01);
    EXPECT_NEAR(0.0, sy / n, 0.01);
    // Uniform over the area: three quarters lie beyond radius 0.5.
    EXPECT_NEAR(0.75, static_cast<double>(outsideHalf) / n, 0.01);
}

}  // namespace
}  // namespace engine
