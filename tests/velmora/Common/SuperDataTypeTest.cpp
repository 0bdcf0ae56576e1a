/*
 * Pins how a stored text turns into a whole number, a float, a boolean or a string when it is
 * read. Parsing happens at each read under the culture current at that moment, so nothing is
 * converted or rejected at construction. Parameterised suites run the same cases under several
 * cultures, and the plain fixture starts in en-US for tests that change culture midway. Failures
 * are told apart as bad format, overflow or null text.
 */
#include "velmora/Common/SuperDataType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/text/Culture.h"
#include "tests/support/ScopedCulture.h"

namespace velmora {
namespace {

// Every read parses under the current culture: each test sets it (and the current culture is put back
// after it), and the cases that hold in every culture run under each of two.
class SuperDataTypeTest : public ::testing::Test {
private:
    testsupport::ScopedCulture _culture{"en-US"};
};

class SuperDataTypeInEachCultureTest : public ::testing::TestWithParam<const char*> {
protected:
    // The culture has to be in place before the test body, since every parse looks it up.
    void SetUp() override { _culture.Use(GetParam()); }

private:
    testsupport::ScopedCulture _culture;
};

enum class Fails { No, Format, Overflow, Null };

// Turns the outcome of a read into a value that a case table can hold. An exception of any other
// type passes through and fails the test.
template <typename F>
Fails HowItFails(F read) {
    try {
        read();
        return Fails::No;
    } catch (const engine::FormatError&) {
        return Fails::Format;
    } catch (const engine::OverflowError&) {
        return Fails::Overflow;
    } catch (const engine::ArgumentNullError&) {
        return Fails::Null;
    }
}

TEST_P(SuperDataTypeInEachCultureTest, WholeNumbers) {
    struct Case {
        const char* text;
        Fails intFails;
        std::int32_t intValue;
        Fails longFails;
        std::int64_t longValue;
    };
    // The int and long outcomes are listed separately because the ranges differ: 2147483648 is one
    // too many for an int yet fits a long, and 9223372036854775808 is one too many for both. Group
    // marks, fractions and exponents are format errors in a whole number, while surrounding spaces
    // and a leading sign are accepted.
    const std::vector<Case> cases = {
        {" 42 ", Fails::No, 42, Fails::No, 42},
        {"-20", Fails::No, -20, Fails::No, -20},
        {"+7", Fails::No, 7, Fails::No, 7},
        {"4.5", Fails::Format, 0, Fails::Format, 0},
        {"1,000", Fails::Format, 0, Fails::Format, 0},
        {"", Fails::Format, 0, Fails::Format, 0},
        {"twenty", Fails::Format, 0, Fails::Format, 0},
        {"1e3", Fails::Format, 0, Fails::Format, 0},
        {"2147483647", Fails::No, 2147483647, Fails::No, 2147483647},
        {"2147483648", Fails::Overflow, 0, Fails::No, 2147483648LL},
        {"-9223372036854775808", Fails::Overflow, 0, Fails::No, INT64_MIN},
        {"9223372036854775808", Fails::Overflow, 0, Fails::Overflow, 0},
    };
    for (const Case& c : cases) {
        const SuperDataType value(c.text);
        // The value is compared inside the lambda, after the read. When the read throws, that
        // comparison is never reached, so the 0 in a failing row is not checked.
        EXPECT_EQ(HowItFails([&] { EXPECT_EQ(value.IntData(), c.intValue) << c.text; }), c.intFails)
            << c.text;
        EXPECT_EQ(HowItFails([&] { EXPECT_EQ(value.LongData(), c.longValue) << c.text; }), c.longFails)
            << c.text;
    }
}

TEST_P(SuperDataTypeInEachCultureTest, Booleans) {
    struct Case {
        const char* text;
        Fails fails;
        bool value;
    };
    // Case and surrounding spaces do not matter, but the words themselves are required: "1" and
    // "0" are format errors, not true and false.
    const std::vector<Case> cases = {
        {"TRUE", Fails::No, true},     {"true", Fails::No, true},   {" False ", Fails::No, false},
        {"fAlSe", Fails::No, false},   {"1", Fails::Format, false}, {"0", Fails::Format, false},
        {"yes", Fails::Format, false}, {"", Fails::Format, false},
    };
    for (const Case& c : cases) {
        const SuperDataType value(c.text);
        EXPECT_EQ(HowItFails([&] { EXPECT_EQ(value.BoolData(), c.value) << c.text; }), c.fails) << c.text;
    }
}

// How each culture spells the same float texts.
struct FloatSpelling {
    const char* Culture;
    // Each spelling uses the culture's own decimal mark, so one test body can expect the same
    // numbers everywhere.
    const char* Half;
    const char* Grouped;     // 1250.5
    const char* Scientific;  // -250
    const char* OtherHalf;   // the other convention's 0.5, read as 5
};

class SuperDataTypeFloatTest : public ::testing::TestWithParam<FloatSpelling> {
protected:
    void SetUp() override { _culture.Use(GetParam().Culture); }

private:
    testsupport::ScopedCulture _culture;
};

TEST_P(SuperDataTypeFloatTest, FloatsReadInTheCurrentCulture) {
    const FloatSpelling& c = GetParam();
    EXPECT_FLOAT_EQ(SuperDataType(c.Half).FloatData(), 0.5f);
    EXPECT_FLOAT_EQ(SuperDataType(c.Grouped).FloatData(), 1250.5f);
    EXPECT_FLOAT_EQ(SuperDataType(c.Scientific).FloatData(), -250.0f);
    // The mark here is the culture's group separator, which is skipped without checking the group
    // size: in en-US "0,5" becomes 05, which is 5. A number written for the other culture is thus
    // misread and raises no error.
    EXPECT_FLOAT_EQ(SuperDataType(c.OtherHalf).FloatData(), 5.0f);
    EXPECT_FLOAT_EQ(SuperDataType(" 3 ").FloatData(), 3.0f);
    EXPECT_THROW(SuperDataType("half").FloatData(), engine::FormatError);
    // An exponent mark with no digits after it is an error; the leading 1 is not returned alone.
    EXPECT_THROW(SuperDataType("1e").FloatData(), engine::FormatError);
}

INSTANTIATE_TEST_SUITE_P(Cultures, SuperDataTypeInEachCultureTest,
                         ::testing::ValuesIn(testsupport::TwoCultures),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may not contain a hyphen, so "en-US" becomes "en_US".
                             // Index 2 fits names that begin with a two-letter language code.
                             name[2] = '_';
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Cultures, SuperDataTypeFloatTest,
                         ::testing::Values(FloatSpelling{"en-US", "0.5", "1,250.5", "-2.5e2", "0,5"},
                                           FloatSpelling{"de-DE", "0,5", "1.250,5", "-2,5e2", "0.5"}),
                         [](const ::testing::TestParamInfo<FloatSpelling>& info) {
                             // The culture name alone labels the case, so each row needs a
                             // different one.
                             std::string name = info.param.Culture;
                             name[2] = '_';
                             return name;
                         });

TEST_F(SuperDataTypeTest, FloatsFollowTheCurrentCulture) {
    // Both values are made under en-US and read again below under other cultures, which would
    // expose a number cached at construction or at the first read.
    const SuperDataType half("0.5");
    const SuperDataType commaHalf("0,5");
    EXPECT_FLOAT_EQ(half.FloatData(), 0.5f);
    EXPECT_FLOAT_EQ(SuperDataType("1,250.5").FloatData(), 1250.5f);
    EXPECT_FLOAT_EQ(SuperDataType("-2.5e2").FloatData(), -250.0f);
    EXPECT_THROW(SuperDataType("half").FloatData(), engine::FormatError);

    // The culture is taken at each read, not when the value was made.
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    // In de-DE the point is a group separator, so the same object now gives 5.
    EXPECT_NE(half.FloatData(), 0.5f);
    EXPECT_FLOAT_EQ(commaHalf.FloatData(), 0.5f);
    engine::Culture::SetCurrent(engine::Culture::Get("fr-FR"));
    EXPECT_FLOAT_EQ(commaHalf.FloatData(), 0.5f);
    // In fr-FR the point is neither the decimal mark nor the group separator, so this text fails
    // where de-DE misread it.
    EXPECT_THROW(half.FloatData(), engine::FormatError);
}

TEST_F(SuperDataTypeTest, WholeNumbersUseTheCulturesSigns) {
    // Working on a local culture lets the sign be replaced by a word. "neg5" then reads as -5, and
    // the usual "-5" fails because the hyphen no longer means anything to the parser.
    engine::Culture minusWord = engine::Culture::Invariant();
    minusWord.NegativeSign = "neg";
    engine::Culture::SetCurrent(minusWord);
    EXPECT_EQ(SuperDataType("neg5").IntData(), -5);
    EXPECT_THROW(SuperDataType("-5").IntData(), engine::FormatError);
}

TEST_F(SuperDataTypeTest, TheRawTextIsKeptAndEachReadParsesAgain) {
    const SuperDataType value(" 42 ");
    EXPECT_EQ(value.IntData(), 42);
    EXPECT_EQ(value.IntData(), 42);
    // The spaces the integer read ignored are still in the text: parsing does not trim what is
    // stored.
    EXPECT_EQ(value.RawData(), std::optional<std::string>(" 42 "));
    EXPECT_EQ(value.StringData(), std::optional<std::string>(" 42 "));

    const SuperDataType empty("");
    // An empty text is a value of its own and must not come back as null.
    EXPECT_EQ(empty.StringData(), std::optional<std::string>(""));
}

TEST_F(SuperDataTypeTest, NullTextFailsEveryParsingRead) {
    // Null can arrive as a null literal, an empty optional or a null character pointer. All three
    // must end up in the same state.
    const std::vector<SuperDataType> nulls = {SuperDataType(nullptr),
                                              SuperDataType(std::optional<std::string>()),
                                              SuperDataType(static_cast<const char*>(nullptr))};
    for (const SuperDataType& value : nulls) {
        EXPECT_THROW(value.IntData(), engine::ArgumentNullError);
        EXPECT_THROW(value.LongData(), engine::ArgumentNullError);
        EXPECT_THROW(value.FloatData(), engine::ArgumentNullError);
        EXPECT_THROW(value.BoolData(), engine::ArgumentNullError);
        // The string reads parse nothing, so they hand the null back as an empty optional and do
        // not throw.
        EXPECT_EQ(value.StringData(), std::nullopt);
        EXPECT_EQ(value.RawData(), std::nullopt);
    }
}

}  // namespace
}  // namespace velmora
