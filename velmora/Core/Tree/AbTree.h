#pragma once
// A named tree of values with a search by value and a listing of every value.
//
// Contract:
// - Nodes are shared objects; Children may hold empty pointers, which every walk skips. Root is empty
//   until the owner sets it.
// - Both walks are depth first, pre-order: a node, then its children in list order. GetTreeNodes(t)
//   lists the nodes under Root (Root included) whose Value == t; GetAllValueFromRootNode(node) the Value
//   of the node and of every node below it. Both give an empty list for an empty start.
// - The nodes must form a tree: a node that is its own descendant makes a walk endless. The walks use
//   a stack of their own, so a deep tree does not exhaust the call stack.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

template <typename T>
class AbTreeNode {
public:
    explicit AbTreeNode(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::vector<std::shared_ptr<AbTreeNode<T>>> Children;
    T Value{};

    void AddChild(std::shared_ptr<AbTreeNode<T>> child) { Children.push_back(std::move(child)); }
};

template <typename T>
class AbTree {
public:
    using Node = AbTreeNode<T>;

    std::shared_ptr<Node> Root;

    std::vector<std::shared_ptr<Node>> GetTreeNodes(const T& t) const {
        std::vector<std::shared_ptr<Node>> found;
        Walk(Root, [&](const std::shared_ptr<Node>& node) {
            if (node->Value == t) found.push_back(node);
        });
        return found;
    }

    std::vector<T> GetAllValueFromRootNode(const std::shared_ptr<Node>& rootNode) const {
        std::vector<T> values;
        Walk(rootNode, [&](const std::shared_ptr<Node>& node) { values.push_back(node->Value); });
        return values;
    }

private:
    template <typename Visit>
    static void Walk(const std::shared_ptr<Node>& start, Visit&& visit) {
        if (!start) return;
        std::vector<std::shared_ptr<Node>> pending{start};
        while (!pending.empty()) {
            std::shared_ptr<Node> node = std::move(pending.back());
            pending.pop_back();
            visit(node);
            // Pushed last child first, so the first child is visited next.
            for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
                if (*it) pending.push_back(*it);
        }
    }
};

}  // namespace velmora
