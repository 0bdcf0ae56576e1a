#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Errors.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Puts the current culture back after each test.
class CultureTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = Culture::Current(); }
    void TearDown() override { Culture::SetCurrent(_saved); }

private:
    Culture _saved;
};

enum class Fails { No, Format, Overflow };

TEST_F(CultureTest, CurrentStartsInvariantAndCanBeSet) {
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ("", Culture::Current().Name);
    EXPECT_EQ(".", Culture::Current().DecimalSeparator);
    Culture::SetCurrent(Culture::Get("de-DE"));
    const Culture& german = Culture::Current();
    EXPECT_EQ("de-DE", german.Name);
    EXPECT_EQ(",", german.DecimalSeparator);
    EXPECT_EQ(".", german.GroupSeparator);

    Culture custom = Culture::Get("en-US");
    custom.Name = "test";
    custom.DecimalSeparator = "#";
    Culture::SetCurrent(custom);
    custom.DecimalSeparator = "!";  // the current culture is a copy
    EXPECT_EQ("#", Culture::Current().DecimalSeparator);
    EXPECT_FLOAT_EQ(2.5f, Parse::Float("2#5"));
    // A reference taken before the change still reads the culture it named.
    EXPECT_EQ(",", german.DecimalSeparator);
}

TEST_F(CultureTest, NamedCultures) {
    EXPECT_EQ(&Culture::Invariant(), &Culture::Get(""));
    EXPECT_EQ("en-US", Culture::Get("EN-us").Name);
    const Culture& fr = Culture::Get("fr-FR");
    EXPECT_EQ(",", fr.DecimalSeparator);
    EXPECT_EQ("\u202f", fr.GroupSeparator);
    EXPECT_EQ("-", fr.NegativeSign);
    EXPECT_THROW(Culture::Get("xx-YY"), ArgumentError);
}

TEST_F(CultureTest, IntegerParsing) {
    struct Case {
        const char* Text;
        std::int64_t Expected;
        Fails Failure;
    };
    const Case cases[] = {
        {" 42 ", 42, Fails::No},
        {"\t+7\r\n", 7, Fails::No},
        {"-0", 0, Fails::No},
        {"000000000000000000000012", 12, Fails::No},
        {"2147483647", 2147483647, Fails::No},
        {"-2147483648", -2147483648LL, Fails::No},
        {"2147483648", 0, Fails::Overflow},
        {"-2147483649", 0, Fails::Overflow},
        {"99999999999999999999999", 0, Fails::Overflow},
        {"99999999999a", 0, Fails::Format},  // malformed wins over too large
        {"", 0, Fails::Format},
        {"   ", 0, Fails::Format},
        {"4.5", 0, Fails::Format},
        {"1,000", 0, Fails::Format},
        {"1e3", 0, Fails::Format},
        {"- 5", 0, Fails::Format},
        {"5-", 0, Fails::Format},
        {"+-5", 0, Fails::Format},
        {"0x10", 0, Fails::Format},
        {"\u0661\u0662", 0, Fails::Format},
        {"12\u00a0", 0, Fails::Format},
    };
    for (const Case& c : cases) {
        switch (c.Failure) {
            case Fails::No:
                EXPECT_EQ(c.Expected, Parse::Int32(c.Text)) << c.Text;
                EXPECT_EQ(c.Expected, Parse::Int64(c.Text)) << c.Text;
                break;
            case Fails::Format:
                EXPECT_THROW(Parse::Int32(c.Text), FormatError) << c.Text;
                EXPECT_THROW(Parse::Int64(c.Text), FormatError) << c.Text;
                break;
            case Fails::Overflow:
                EXPECT_THROW(Parse::Int32(c.Text), OverflowError) << c.Text;
                break;
        }
    }
    EXPECT_EQ(2147483648LL, Parse::Int64("2147483648"));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), Parse::Int64("9223372036854775807"));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), Parse::Int64("-9223372036854775808"));
    EXPECT_THROW(Parse::Int64("9223372036854775808"), OverflowError);
    EXPECT_THROW(Parse::Int64("-9223372036854775809"), OverflowError);
    // Trailing NULs are tolerated, inner ones are not.
    EXPECT_EQ(5, Parse::Int32("5\0\0"s));
    EXPECT_THROW(Parse::Int32("5\0 1"s), FormatError);
    // Group separators are never allowed in integers, whatever the culture.
    EXPECT_THROW(Parse::Int32("1.000", Culture::Get("de-DE")), FormatError);
}

TEST_F(CultureTest, MissingTextIsAnArgumentNullError) {
    const std::string* none = nullptr;
    EXPECT_THROW(Parse::Int32(none), ArgumentNullError);
    EXPECT_THROW(Parse::Int64(none), ArgumentNullError);
    EXPECT_THROW(Parse::Float(none), ArgumentNullError);
    EXPECT_THROW(Parse::Bool(none), ArgumentNullError);
    const std::string present = "12";
    EXPECT_EQ(12, Parse::Int32(&present));
    EXPECT_EQ(12, Parse::Int64(&present));
    EXPECT_FLOAT_EQ(12.0f, Parse::Float(&present));
}

TEST_F(CultureTest, FloatParsingByCulture) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Culture;
        const char* Text;
        std::optional<float> Expected;  // none: FormatError
    };
    const Case cases[] = {
        {"", "0.5", 0.5f},
        {"", " -1.5e3 ", -1500.0f},
        {"", "1,234.5", 1234.5f},
        {"", "1,,2", 12.0f},
        {"", ".5", 0.5f},
        {"", "5.", 5.0f},
        {"", "+3", 3.0f},
        {"", "1E+3", 1000.0f},
        {"", "2.5e-1", 0.25f},
        {"", "0.1", 0.1f},
        {"", "16777217", 16777216.0f},  // halfway: ties to even
        {"", "3.4028235e38", std::numeric_limits<float>::max()},
        {"", "1.4e-45", std::numeric_limits<float>::denorm_min()},
        {"", "1e39", inf},
        {"", "-1e39", -inf},
        {"", "1e99999999999999", inf},
        {"", "Infinity", inf},
        {"", " -infinity ", -inf},
        {"", "+INFINITY", inf},
        {"", "1e", std::nullopt},
        {"", "e5", std::nullopt},
        {"", ".", std::nullopt},
        {"", ",5", std::nullopt},
        {"", "", std::nullopt},
        {"", "1 000", std::nullopt},
        {"", "0.5f", std::nullopt},
        {"", "1.2.3", std::nullopt},
        {"", "- 1", std::nullopt},
        {"", "1-", std::nullopt},
        {"", "0x1p3", std::nullopt},
        {"", "Inf", std::nullopt},
        {"en-US", "1,234.5", 1234.5f},
        {"de-DE", "0,5", 0.5f},
        {"de-DE", "0.5", 5.0f},  // '.' is the group separator there
        {"de-DE", "1.234,5", 1234.5f},
        {"de-DE", "1,5e2", 150.0f},
        {"de-DE", "1,2,3", std::nullopt},
        {"fr-FR", "1\u202f234,5", 1234.5f},
        {"fr-FR", "1 234,5", 1234.5f},  // a typed space stands for the no-break space
        {"fr-FR", "0,25", 0.25f},
        {"fr-FR", "0.25", std::nullopt},
    };
    for (const Case& c : cases) {
        const Culture& culture = Culture::Get(c.Culture);
        if (c.Expected) {
            EXPECT_EQ(*c.Expected, Parse::Float(c.Text, culture)) << c.Culture << ": " << c.Text;
        } else {
            EXPECT_THROW(Parse::Float(c.Text, culture), FormatError) << c.Culture << ": " << c.Text;
        }
    }
    for (const char* nan : {"NaN", "nan", " +NaN ", "-nan"})
        EXPECT_TRUE(std::isnan(Parse::Float(nan))) << nan;
    EXPECT_TRUE(std::signbit(Parse::Float("-0")));
    EXPECT_TRUE(std::signbit(Parse::Float("-1e-50")));
    EXPECT_EQ(0.0f, Parse::Float("1e-50"));
    // A very long fraction still rounds correctly.
    EXPECT_EQ(1.0f, Parse::Float("0." + std::string(400, '9')));
}

TEST_F(CultureTest, FloatParsingUsesTheCurrentCultureByDefault) {
    Culture::SetCurrent(Culture::Get("de-DE"));
    EXPECT_EQ(0.5f, Parse::Float("0,5"));
    EXPECT_NE(0.5f, Parse::Float("0.5"));
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(0.5f, Parse::Float("0.5"));
}

TEST_F(CultureTest, BoolParsing) {
    for (const std::string& t : {"True"s, "true"s, "TRUE"s, "  tRuE \t"s, "\u00a0True\u3000"s, "True\0\0"s}) {
        EXPECT_TRUE(Parse::Bool(t)) << t;
    }
    for (const char* f : {"False", "false", " FALSE\n"}) EXPECT_FALSE(Parse::Bool(f)) << f;
    for (const char* bad : {"1", "0", "yes", "", " ", "Tru", "True1", "T rue", "on"}) {
        EXPECT_THROW(Parse::Bool(bad), FormatError) << bad;
    }
}

TEST_F(CultureTest, FloatFormatting) {
    struct Case {
        float Value;
        const char* Expected;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-60.0f, "-60"},
        {1.0f / 3.0f, "0.33333334"},
        {123456789.0f, "123456790"},
        {16777216.0f, "16777216"},
        {1e9f, "1E+09"},
        {1.5e10f, "1.5E+10"},
        {0.0001f, "0.0001"},
        {1.5e-5f, "1.5E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, Format::Float(c.Value, Culture::Invariant())) << c.Expected;
    EXPECT_EQ("0,5", Format::Float(0.5f, Culture::Get("de-DE")));
    EXPECT_EQ("-1,5E-05", Format::Float(-1.5e-5f, Culture::Get("fr-FR")));
    Culture::SetCurrent(Culture::Get("de-DE"));
    EXPECT_EQ("1234,5", Format::Float(1234.5f));
}

TEST_F(CultureTest, FloatTextRoundTripsInEveryCulture) {
    std::mt19937 bits(12345);
    for (const char* name : {"", "de-DE", "fr-FR"}) {
        const Culture& culture = Culture::Get(name);
        for (int i = 0; i < 20000; ++i) {
            std::uint32_t raw = bits();
            float value = 0;
            std::memcpy(&value, &raw, sizeof value);
            if (std::isnan(value)) continue;
            const std::string text = Format::Float(value, culture);
            const float back = Parse::Float(text, culture);
            EXPECT_EQ(raw,
                      [&] {
                          std::uint32_t r = 0;
                          std::memcpy(&r, &back, sizeof r);
                          return r;
                      }())
                << name << ": " << text;
            if (HasFailure()) return;
        }
    }
}

TEST_F(CultureTest, DoubleAndIntFormatting) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ("0.1", Format::Double(0.1, inv));
    EXPECT_EQ("0.3333333333333333", Format::Double(1.0 / 3.0, inv));
    EXPECT_EQ("123456789012345", Format::Double(123456789012345.0, inv));
    EXPECT_EQ("1E+15", Format::Double(1e15, inv));
    EXPECT_EQ("1.7976931348623157E+308", Format::Double(std::numeric_limits<double>::max(), inv));
    EXPECT_EQ("0,25", Format::Double(0.25, Culture::Get("de-DE")));
    EXPECT_EQ("-5", Format::Int(-5, Culture::Get("de-DE")));
    EXPECT_EQ("0", Format::Int(0, inv));
    EXPECT_EQ("-9223372036854775808", Format::Int(std::numeric_limits<std::int64_t>::min(), inv));
}

}  // namespace
}  // namespace engine
