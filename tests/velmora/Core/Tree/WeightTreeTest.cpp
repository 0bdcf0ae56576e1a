/*
 * Checks a weighted choice in which each entry pairs a weight with an action, and a draw runs the
 * action of the entry it lands on. Fixed draws through ProcessDraw pin the boundaries and the
 * rounding at the top end, and a seeded run of Process checks the proportions.
 */
#include "velmora/Core/Tree/WeightTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Random.h"

namespace {

using velmora::WeightTree;

// A tree whose actions write their index into `picked`.
WeightTree TreeOf(std::initializer_list<float> weights, int& picked) {
    WeightTree tree;
    int index = 0;
    for (float w : weights) {
        // index is captured by value, so each action keeps its own number, but picked is a
        // reference and must outlive the tree.
        tree.AddWeight(w, [&picked, index] { picked = index; });
        ++index;
    }
    return tree;
}

TEST(WeightTreeTest, ADrawGoesToTheFirstEntryWhoseRunningSumReachesIt) {
    struct Case {
        float Draw;
        int Picked;
    };
    // The running sums are 1 and 4, and the bounds are inclusive: 1.0 still belongs to entry 0,
    // while 1.5 passes it.
    const Case cases[] = {{0.0f, 0}, {1.0f, 0}, {1.5f, 1}, {4.0f, 1}};
    for (const Case& c : cases) {
        int picked = -1;
        WeightTree tree = TreeOf({1.0f, 3.0f}, picked);
        tree.ProcessDraw(c.Draw);
        EXPECT_EQ(picked, c.Picked) << "draw " << c.Draw;
    }
}

TEST(WeightTreeTest, ADrawOnTheTotalPicksTheLastEntryEvenWhenTheRunningSumRoundsBelowIt) {
    // Summed in float one by one, these weights fall short of their exact total by rounding.
    int picked = -1;
    WeightTree tree = TreeOf({16777216.0f, 1.0f, 1.0f}, picked);
    const float total = tree.Total();
    // In float 16777216 + 1 rounds back to 16777216, so the running sum never reaches this total
    // and the draw has to fall back to the last entry.
    EXPECT_EQ(total, 16777218.0f);
    tree.ProcessDraw(total);
    EXPECT_EQ(picked, 2);
}

TEST(WeightTreeTest, WeightsNotAboveTheSmallestFloatAreRefused) {
    // NaN compares false with everything, so a refusal written as "w <= limit" would let it in.
    const float refused[] = {0.0f, -1.0f, std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float w : refused) {
        WeightTree tree;
        tree.AddWeight(w, [] {});
        EXPECT_TRUE(tree.Weights.empty()) << w;
        EXPECT_TRUE(tree.Actions.empty()) << w;
    }
    WeightTree empty;
    empty.Process();  // nothing to run, nothing drawn
}

TEST(WeightTreeTest, ProcessPicksEachEntryInProportionToItsWeight) {
    engine::Random::InitState(1234);
    int picked = -1;
    WeightTree tree = TreeOf({1.0f, 3.0f}, picked);
    int counts[2] = {0, 0};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        tree.Process();
        ASSERT_GE(picked, 0);
        ++counts[picked];
    }
    // The standard deviation over 20000 draws is about 0.003, so 0.02 leaves wide room.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 0.75, 0.02);
}

}  // namespace
