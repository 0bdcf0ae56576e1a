#include "velmora/Common/Helper/CustomHashFunctionExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The reference: h = h * 31 + unit over UTF-16 code units, wrapping in 32 bits.
std::int32_t HashUnits(const std::u16string& units) {
    std::uint32_t h = 0;
    for (char16_t c : units) h = h * 31u + c;
    return static_cast<std::int32_t>(h);
}

struct HashCase {
    std::string utf8;
    std::u16string utf16;
};

TEST(CustomHashFunctionExtensions, KnownValues) {
    EXPECT_EQ(0, CustomHashFunctionExtensions::StringToInt(""));
    EXPECT_EQ(96354, CustomHashFunctionExtensions::StringToInt("abc"));
    EXPECT_EQ(97, CustomHashFunctionExtensions::StringToInt("a"));
}

TEST(CustomHashFunctionExtensions, LongTextWrapsAround) {
    const std::string text(1000, 'z');
    const std::int32_t h = CustomHashFunctionExtensions::StringToInt(text);
    EXPECT_EQ(HashUnits(std::u16string(1000, u'z')), h);
    // Past a few characters the sum would not fit in 32 bits without wrapping.
    EXPECT_EQ(HashUnits(u"zzzzzzzz"), CustomHashFunctionExtensions::StringToInt("zzzzzzzz"));
}

TEST(CustomHashFunctionExtensions, HashesUtf16CodeUnits) {
    const std::vector<HashCase> cases = {
        {"h\xC3\xA9llo", u"h\u00E9llo"},                        // two-byte character
        {"Ch\xE1\xBB\x89 s\xE1\xBB\x91", u"Ch\u1EC9 s\u1ED1"},  // three-byte characters
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},                  // four bytes: one surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(HashUnits(c.utf16), CustomHashFunctionExtensions::StringToInt(c.utf8)) << c.utf8;
    }
    // The emoji is two units, not one code point.
    EXPECT_EQ(HashUnits(std::u16string{char16_t(0xD83D), char16_t(0xDE00)}),
              CustomHashFunctionExtensions::StringToInt("\xF0\x9F\x98\x80"));
}

TEST(CustomHashFunctionExtensions, MalformedUtf8BecomesReplacementCharacters) {
    const std::vector<HashCase> cases = {
        {"a\x80z", u"a\uFFFDz"},                  // stray continuation byte
        {"\xC3", u"\uFFFD"},                      // truncated at the end
        {"\xE1\x80z", u"\uFFFDz"},                // truncated in the middle: one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong lead byte
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is not a character
        {"\xF5\x80", u"\uFFFD\uFFFD"},            // above U+10FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(HashUnits(c.utf16), CustomHashFunctionExtensions::StringToInt(c.utf8));
    }
}

}  // namespace
}  // namespace velmora
