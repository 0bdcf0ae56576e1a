/*
 * Checks that RemoveRange erases the listed keys in place, on ordered and unordered maps, with the
 * keys given as a vector or as a braced list.
 */
#include "velmora/Common/Helper/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {
namespace {

TEST(DictionaryExtensions, RemoveRangeSkipsAbsentKeys) {
    std::map<std::string, int> dictionary{{"a", 1}, {"b", 2}, {"c", 3}};
    // "x" was never present and the second "a" is gone by its turn; both are passed over.
    DictionaryExtensions::RemoveRange(dictionary, std::vector<std::string>{"x", "a", "c", "a"});
    EXPECT_EQ((std::map<std::string, int>{{"b", 2}}), dictionary);
}

TEST(DictionaryExtensions, RemoveRangeWithNoKeysChangesNothing) {
    std::unordered_map<int, int> dictionary{{1, 10}, {2, 20}};
    DictionaryExtensions::RemoveRange(dictionary, std::vector<int>{});
    EXPECT_EQ((std::unordered_map<int, int>{{1, 10}, {2, 20}}), dictionary);
    DictionaryExtensions::RemoveRange(dictionary, {2, 3});
    EXPECT_EQ((std::unordered_map<int, int>{{1, 10}}), dictionary);
}

}  // namespace
}  // namespace velmora
