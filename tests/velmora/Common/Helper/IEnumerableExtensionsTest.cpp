/*
 * Covers the in-place and by-key forms of ResolveDuplicateItem and the pointer helper
 * SetLastEqualNullIfIsDuplicate. The in-place form keeps the last of equal items, while the by-key
 * form keeps the first and returns a new list. Items with and without a std::hash must give the
 * same results.
 */
#include "velmora/Common/Helper/IEnumerableExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Equality without a std::hash: takes the general path.
struct Tag {
    int id;
    bool operator==(const Tag&) const = default;
};

struct DuplicateCase {
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

TEST(IEnumerableExtensions, ResolveDuplicateItemKeepsLastOccurrence) {
    // In the first case the last occurrences sit at B=1, C=3 and A=4, so the survivors in list
    // order are B, C, A.
    const std::vector<DuplicateCase> cases = {
        {{"A", "B", "A", "C", "A"}, {"B", "C", "A"}},
        {{"A", "B", "C"}, {"A", "B", "C"}},
        {{"A", "A", "B", "B"}, {"A", "B"}},
        {{"B", "A", "B", "A"}, {"B", "A"}},
        {{}, {}},
    };
    for (const DuplicateCase& c : cases) {
        std::vector<std::string> list = c.input;
        std::vector<std::string>& returned = IEnumerableExtensions::ResolveDuplicateItem(list);
        // The result is the caller's own list, not a copy, so calls can be chained.
        EXPECT_EQ(&list, &returned);
        EXPECT_EQ(c.expected, list);

        // The same answer without hashing.
        std::vector<Tag> tags;
        // Each string is one letter, so its first character identifies it fully.
        for (const std::string& s : c.input) tags.push_back({s[0]});
        IEnumerableExtensions::ResolveDuplicateItem(tags);
        std::vector<Tag> expectedTags;
        for (const std::string& s : c.expected) expectedTags.push_back({s[0]});
        EXPECT_EQ(expectedTags, tags);
    }
}

TEST(IEnumerableExtensions, ResolveDuplicateItemComparesPointersByIdentity) {
    // Equal texts at two addresses: comparing the strings would leave one entry, comparing the
    // pointers leaves two.
    std::string a = "x", b = "x";
    std::vector<std::string*> list{&a, &b, &a};
    IEnumerableExtensions::ResolveDuplicateItem(list);
    EXPECT_EQ((std::vector<std::string*>{&b, &a}), list);
}

TEST(IEnumerableExtensions, ResolveDuplicateItemByKeyKeepsFirstAndLeavesInputAlone) {
    const std::vector<std::string> list{"apple", "avocado", "banana", "blueberry", "cherry"};
    const auto firstLetter = [](const std::string& s) { return s[0]; };
    EXPECT_EQ((std::vector<std::string>{"apple", "banana", "cherry"}),
              IEnumerableExtensions::ResolveDuplicateItem(list, firstLetter));
    EXPECT_EQ(5u, list.size());

    // A key type without a hash. The lengths are 5, 7, 6, 9 and 6, so "cherry" falls to "banana".
    const auto tagOf = [](const std::string& s) { return Tag{static_cast<int>(s.size())}; };
    EXPECT_EQ((std::vector<std::string>{"apple", "avocado", "banana", "blueberry"}),
              IEnumerableExtensions::ResolveDuplicateItem(list, tagOf));
}

TEST(IEnumerableExtensions, SetLastEqualNullIfIsDuplicate) {
    std::string a = "A", b = "B", sameAsB = "B";
    std::vector<std::string*> list{&a, &b, &b};
    IEnumerableExtensions::SetLastEqualNullIfIsDuplicate(list);
    EXPECT_EQ((std::vector<std::string*>{&a, &b, nullptr}), list);

    // Left alone: distinct items, a single item, an empty list, equal text behind different
    // pointers, and a repeated pair that is not at the end.
    for (std::vector<std::string*> unchanged :
         std::vector<std::vector<std::string*>>{{&a, &b}, {&a}, {}, {&b, &sameAsB}, {&b, &b, &a}}) {
        const auto before = unchanged;
        IEnumerableExtensions::SetLastEqualNullIfIsDuplicate(unchanged);
        EXPECT_EQ(before, unchanged);
    }

    auto shared = std::make_shared<int>(1);
    std::vector<std::shared_ptr<int>> owners{shared, shared};
    IEnumerableExtensions::SetLastEqualNullIfIsDuplicate(owners);
    ASSERT_EQ(2u, owners.size());
    EXPECT_EQ(shared, owners[0]);
    EXPECT_EQ(nullptr, owners[1]);
}

}  // namespace
}  // namespace velmora
