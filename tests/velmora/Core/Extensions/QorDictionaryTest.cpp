/*
 * Checks how QorDictionary turns its stored items into a dictionary, when that conversion happens,
 * and what is written as JSON before and after it.
 */
#include "velmora/Core/Extensions/QorDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/Errors.h"
#include "engine/data/Json.h"

using velmora::QorDictionary;

namespace {

using Prices = QorDictionary<std::string, int>;

TEST(QorDictionaryTest, FirstReadConvertsOnceAndEmptiesItems) {
    Prices d;
    d.items = {{"bow", 100}, {"arrow", 5}, {"bow", 999}};
    EXPECT_EQ((Prices::Dictionary{{"bow", 100}, {"arrow", 5}}), d.Value());
    EXPECT_TRUE(d.items.empty());

    // Items added later are not converted again: the dictionary keeps what the first read made.
    d.items = {{"shield", 7}};
    EXPECT_EQ((Prices::Dictionary{{"bow", 100}, {"arrow", 5}}), d.Value());
    // Value hands out the kept dictionary itself, so a change made through it is seen by the next
    // read.
    d.Value()["arrow"] = 6;
    EXPECT_EQ(6, d.Value().at("arrow"));
}

TEST(QorDictionaryTest, AWrittenValueIsReadBackWithoutConverting) {
    Prices d;
    d.items = {{"bow", 100}};
    d.SetValue({{"coin", 1}});
    EXPECT_EQ((Prices::Dictionary{{"coin", 1}}), d.Value());
    // SetValue has already supplied the dictionary, so the read does not convert the item and
    // leaves it in place.
    EXPECT_EQ(1u, d.items.size());
}

TEST(QorDictionaryTest, AFailingConversionChangesNothing) {
    int key = 0;
    QorDictionary<int*, int> d;
    d.items = {{&key, 1}, {nullptr, 2}};
    EXPECT_THROW(d.Value(), engine::ArgumentNullError);
    // The first key was valid, yet both items remain: they may be emptied only after the whole
    // conversion has succeeded.
    EXPECT_EQ(2u, d.items.size());
}

TEST(QorDictionaryTest, StoredFormIsItemsAndSurvivesASaveAfterUse) {
    Prices d =
        engine::Json::FromText<Prices>(R"({"items":[{"Key":"bow","Value":100},{"Key":"bow","Value":1}]})");
    ASSERT_EQ(2u, d.items.size());
    // Before any read the items are written as they were loaded, repeated key included. The second
    // bow disappears only from a save made after the conversion.
    EXPECT_EQ(R"({"items":[{"Key":"bow","Value":100},{"Key":"bow","Value":1}]})", engine::Json::ToText(d));

    EXPECT_EQ(100, d.Value().at("bow"));
    // Converted: the entries are written from the dictionary, not lost with the emptied items.
    const std::string saved = engine::Json::ToText(d);
    EXPECT_EQ(R"({"items":[{"Key":"bow","Value":100}]})", saved);
    Prices reread = engine::Json::FromText<Prices>(saved);
    EXPECT_EQ((Prices::Dictionary{{"bow", 100}}), reread.Value());
}

}  // namespace
