/*
 * Checks IsDefined, which is false for missing text, for empty text and for the exact marker
 * "UnDefined", and true for everything else tried here. The same rule has to hold for each
 * accepted text type.
 */
#include "velmora/Common/Helper/StringExtensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct DefinedCase {
    std::string text;
    bool defined;
};

TEST(StringExtensions, IsDefinedByContent) {
    // The marker is matched whole and with its case: "undefined" and "UnDefined " with a trailing
    // space both count as defined.
    const std::vector<DefinedCase> cases = {
        {"", false},       {"UnDefined", false}, {"undefined", true},  {"UNDEFINED", true},
        {"Defined", true}, {" ", true},          {"UnDefined ", true}, {"bow_3", true},
    };
    for (const DefinedCase& c : cases) {
        // The overloads must agree on each text; the cases contain no NUL, so the C string form
        // sees the same content.
        EXPECT_EQ(c.defined, StringExtensions::IsDefined(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(c.defined, StringExtensions::IsDefined(&c.text)) << '"' << c.text << '"';
        EXPECT_EQ(c.defined, StringExtensions::IsDefined(std::optional<std::string>(c.text))) << c.text;
        EXPECT_EQ(c.defined, StringExtensions::IsDefined(std::string_view(c.text))) << c.text;
        EXPECT_EQ(c.defined, StringExtensions::IsDefined(c.text.c_str())) << c.text;
    }
}

TEST(StringExtensions, MissingTextIsNotDefined) {
    const std::string* missing = nullptr;
    const char* missingChars = nullptr;
    EXPECT_FALSE(StringExtensions::IsDefined(missing));
    EXPECT_FALSE(StringExtensions::IsDefined(missingChars));
    EXPECT_FALSE(StringExtensions::IsDefined(std::optional<std::string>()));
    // A bare nullptr converts to both pointer types above, so this also checks that the call is
    // not ambiguous.
    EXPECT_FALSE(StringExtensions::IsDefined(nullptr));
}

TEST(StringExtensions, ConstantsAndLiterals) {
    // The marker constant is itself undefined, while the other constants are ordinary text.
    EXPECT_FALSE(StringExtensions::IsDefined(StringExtensions::CONSTANTS::UNDEFINED));
    EXPECT_TRUE(StringExtensions::IsDefined(StringExtensions::CONSTANTS::DEFINED));
    EXPECT_TRUE(StringExtensions::IsDefined("Not Okay"));
    EXPECT_EQ(std::string("UnDefined"), StringExtensions::CONSTANTS::UNDEFINED);
    EXPECT_EQ(std::string("Defined"), StringExtensions::CONSTANTS::DEFINED);
    EXPECT_EQ(std::string("Not Okay"), StringExtensions::CONSTANTS::NOT_OKAY);
    // An embedded NUL is content, not the end of the text.
    EXPECT_TRUE(StringExtensions::IsDefined(std::string("UnDefined\0x", 11)));
}

}  // namespace
}  // namespace velmora
