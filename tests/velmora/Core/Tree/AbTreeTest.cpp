/*
 * Checks the tree's walk: a node comes before its children, children come in the order they were
 * added, and null children never reach a result. The tests link nodes by hand, set Root, then
 * compare the search by value and the value listing with that order. The last test repeats the
 * search on a chain too long for a walk that recurses once per level.
 */
#include "velmora/Core/Tree/AbTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Node = velmora::AbTreeNode<int>;

std::shared_ptr<Node> Make(const char* name, int value) {
    auto node = std::make_shared<Node>(name);
    node->Value = value;
    return node;
}

TEST(AbTreeTest, WalksDepthFirstPreOrderAndFindsEveryNodeWithTheValue) {
    velmora::AbTree<int> tree;
    auto root = Make("root", 5);
    auto a = Make("a", 5);
    auto b = Make("b", 7);
    auto a1 = Make("a1", 5);
    a->AddChild(a1);
    root->AddChild(a);
    root->AddChild(nullptr);  // an empty child is skipped
    root->AddChild(b);
    tree.Root = root;

    EXPECT_EQ(tree.GetTreeNodes(5), (std::vector<std::shared_ptr<Node>>{root, a, a1}));
    EXPECT_EQ(tree.GetAllValueFromRootNode(root), (std::vector<int>{5, 5, 5, 7}));
    EXPECT_EQ(tree.GetAllValueFromRootNode(a), (std::vector<int>{5, 5}));
    EXPECT_TRUE(tree.GetTreeNodes(9).empty());
}

TEST(AbTreeTest, AnEmptyRootGivesEmptyLists) {
    velmora::AbTree<int> tree;
    EXPECT_TRUE(tree.GetTreeNodes(0).empty());
    EXPECT_TRUE(tree.GetAllValueFromRootNode(nullptr).empty());
}

TEST(AbTreeTest, ADeepChainDoesNotExhaustTheStack) {
    velmora::AbTree<int> tree;
    tree.Root = Make("0", 0);
    std::shared_ptr<Node> tip = tree.Root;
    for (int i = 1; i < 200000; ++i) {
        auto next = Make("n", i % 2);
        tip->AddChild(next);
        tip = next;
    }
    // Values alternate 1, 0, 1 from i = 1 to 199999, so the odd steps give 100000 matches.
    EXPECT_EQ(tree.GetTreeNodes(1).size(), 100000u);
    // Let the chain go without a deep recursion of destructors.
    for (std::shared_ptr<Node> n = tree.Root; n;) {
        std::shared_ptr<Node> child = n->Children.empty() ? nullptr : n->Children[0];
        // child already holds the next node, so clearing the list frees nothing further down the
        // chain.
        n->Children.clear();
        n = child;
    }
}

}  // namespace
