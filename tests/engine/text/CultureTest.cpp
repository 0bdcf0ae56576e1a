/*
 * Checks how numbers, truth values and dates are read and written under a culture, and how the
 * current culture is chosen. Parse, Format and DateTime use Culture::Current() when no culture is
 * passed; that starts from the locale settings of the environment and can be replaced with
 * SetCurrent. Because it is shared state, fixtures hold a ScopedCulture, and tests that change the
 * environment go through ScopedLocale. Most tests walk a table of cases; CultureRowTest repeats
 * the same checks under each culture of its own table.
 */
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
#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "tests/support/ScopedCulture.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Runs each test under the invariant culture (whatever the machine's locale) and puts the current
// culture back after it.
class CultureTest : public ::testing::Test {
private:
    testsupport::ScopedCulture _culture{""};
};

// What an integer row expects: a value, a FormatError or an OverflowError.
enum class Fails { No, Format, Overflow };

TEST_F(CultureTest, CurrentCanBeSet) {
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ("", Culture::Current().Name);
    EXPECT_EQ(".", Culture::Current().DecimalSeparator);
    Culture::SetCurrent(Culture::Get("de-DE"));
    const Culture& german = Culture::Current();
    EXPECT_EQ("de-DE", german.Name);
    EXPECT_EQ(",", german.DecimalSeparator);
    EXPECT_EQ(".", german.GroupSeparator);

    // Copied by value, so the edits below leave the en-US entry of the table alone.
    Culture custom = Culture::Get("en-US");
    custom.Name = "test";
    custom.DecimalSeparator = "#";
    Culture::SetCurrent(custom);
    custom.DecimalSeparator = "!";  // the current culture is a copy
    EXPECT_EQ("#", Culture::Current().DecimalSeparator);
    // Parsing without a culture argument takes its separator from the current culture, so '#'
    // splits 2 from 5.
    EXPECT_FLOAT_EQ(2.5f, Parse::Float("2#5"));
    // A reference taken before the change still reads the culture it named.
    EXPECT_EQ(",", german.DecimalSeparator);
}

TEST_F(CultureTest, NamedCultures) {
    // Compares addresses: the empty name gives the invariant object itself and not an equal copy.
    EXPECT_EQ(&Culture::Invariant(), &Culture::Get(""));
    // Lookup ignores case, and the result carries the table's spelling.
    EXPECT_EQ("en-US", Culture::Get("EN-us").Name);
    const Culture& fr = Culture::Get("fr-FR");
    EXPECT_EQ(",", fr.DecimalSeparator);
    // U+202F is the narrow no-break space, which looks like a plain space in output but does not
    // compare equal to one.
    EXPECT_EQ("\u202f", fr.GroupSeparator);
    EXPECT_EQ("-", fr.NegativeSign);
    EXPECT_THROW(Culture::Get("xx-YY"), ArgumentError);

    const Culture& vi = Culture::Get("vi-VN");
    EXPECT_EQ(",", vi.DecimalSeparator);
    EXPECT_EQ(".", vi.GroupSeparator);
    EXPECT_EQ("dd/MM/yyyy", vi.ShortDatePattern);
    EXPECT_EQ("SA", vi.AMDesignator);
    EXPECT_EQ("CH", vi.PMDesignator);
    // A bare language names that language's culture; '_' stands for '-'.
    for (const char* language : {"en", "de", "fr", "vi"}) {
        const Culture& culture = Culture::Get(language);
        // The full name has to begin with the language and be five characters long, as "vi-VN" is
        // for "vi".
        EXPECT_EQ(0u, culture.Name.find(language)) << language;
        EXPECT_EQ(5u, culture.Name.size()) << language;
    }
    EXPECT_EQ("de-DE", Culture::Get("de_de").Name);
    // A known language with an unlisted region is refused and does not fall back to de-DE. "C" is
    // a locale setting that FindLocale understands, not a culture name.
    for (const char* unknown : {"de-CH", "xx", "en-", "-US", "C"})
        EXPECT_THROW(Culture::Get(unknown), ArgumentError) << unknown;
}

TEST_F(CultureTest, LocaleSettingsNameTheirCulture) {
    struct Case {
        const char* Locale;
        const char* Culture;  // nullptr: not in the table
    };
    // The encoding after '.' and the modifier after '@' are dropped, so "de_DE.ISO-8859-15@euro"
    // is looked up as "de_DE". ".UTF-8" leaves nothing, which means invariant. "C" counts only as
    // a capital: "c" is not found.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE@euro", "de-DE"},
        {"de_DE.ISO-8859-15@euro", "de-DE"},
        {"de", "de-DE"},
        {"de.UTF-8", "de-DE"},
        {"en_US", "en-US"},
        {"en_US.utf8", "en-US"},
        {"fr_FR.UTF-8", "fr-FR"},
        {"vi_VN.UTF-8", "vi-VN"},
        {"vi", "vi-VN"},
        {"en-US", "en-US"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"de_CH.UTF-8", nullptr},
        {"xx_YY.UTF-8", nullptr},
        {"klingon", nullptr},
        {".UTF-8", ""},
        {"c", nullptr},
    };
    for (const Case& c : cases) {
        // Reports an unknown locale with a null pointer, where Get throws ArgumentError.
        const Culture* culture = Culture::FindLocale(c.Locale);
        if (c.Culture == nullptr) {
            EXPECT_EQ(nullptr, culture) << c.Locale;
        } else if (culture == nullptr) {
            // Handled apart from the comparison, so a missing culture fails its own row without a
            // null dereference and the remaining rows still run.
            ADD_FAILURE() << c.Locale << " names no culture";
        } else {
            EXPECT_EQ(c.Culture, culture->Name) << c.Locale;
        }
    }
}

TEST_F(CultureTest, CurrentStartsAsTheDevicesCulture) {
    testsupport::ScopedLocale locale;
    using Setting = std::optional<std::string>;
    struct Case {
        // Optional because an unset variable and one set to empty text are different cases here.
        Setting LcAll;
        Setting Lang;
        const char* Culture;
    };
    const Case cases[] = {
        {std::nullopt, "de_DE.UTF-8", "de-DE"},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "fr-FR"},  // LC_ALL wins over LANG
        {"", "vi_VN.UTF-8", "vi-VN"},             // an empty LC_ALL counts as unset
        {std::nullopt, "en_US", "en-US"},
        {std::nullopt, "de", "de-DE"},
        {"C.UTF-8", "de_DE.UTF-8", ""},
        {std::nullopt, "POSIX", ""},
        {std::nullopt, "C", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LcAll.value_or("(unset)") + " / " + c.Lang.value_or("(unset)"));
        engine::LogCapture log;
        // Besides setting the two variables, this has to make the engine read the device again;
        // Current() would otherwise keep the culture of the previous row, as the setenv check
        // below shows.
        locale.Use(c.LcAll, c.Lang);
        EXPECT_EQ(c.Culture, Culture::Current().Name);
        EXPECT_EQ(c.Culture, Culture::Device().Name);
        // A setting that is understood leaves no log line, and that includes "C", "POSIX" and no
        // setting at all.
        EXPECT_EQ(0u, log.Entries().size());
    }
    // The device is read once: a later change of the setting is not seen, SetCurrent is.
    locale.Use(std::nullopt, "de_DE.UTF-8");
    EXPECT_EQ("de-DE", Culture::Current().Name);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ("de-DE", Culture::Current().Name);
    // Device() looks at the environment afresh and so differs from Current(), which keeps what it
    // read first.
    EXPECT_EQ("fr-FR", Culture::Device().Name);
    Culture::SetCurrent(Culture::Get("en-US"));
    EXPECT_EQ("en-US", Culture::Current().Name);
}

TEST_F(CultureTest, AnUnknownLocaleFallsBackToInvariantWithOneLogLine) {
    testsupport::ScopedLocale locale;
    // One unknown language, and one known language with a region that is not in the table.
    for (const char* setting : {"xx_YY.UTF-8", "de_CH.UTF-8"}) {
        engine::LogCapture log;
        locale.Use(std::nullopt, setting);
        EXPECT_EQ("", Culture::Current().Name) << setting;
        EXPECT_EQ(".", Culture::Current().DecimalSeparator) << setting;
        EXPECT_EQ(0.5f, Parse::Float("0.5")) << setting;
        // Current() was used three times above, once of them inside Parse::Float, yet there is one
        // warning: it belongs to the first reading of the device and not to each use.
        ASSERT_EQ(1u, log.Entries().size()) << setting;
        EXPECT_EQ(engine::LogKind::Warning, log.Entries()[0].Kind);
        EXPECT_TRUE(log.Contains(setting)) << log.Entries()[0].Text;
    }
}

// What a device set to German sees, with nothing but its locale setting telling the engine.
TEST_F(CultureTest, AGermanDeviceReadsAndWritesGermanText) {
    testsupport::ScopedLocale locale;
    locale.Use(std::nullopt, "de_DE.UTF-8");
    // '.' groups digits in German and is skipped even where no group of three follows, so "0.5"
    // reads as "05".
    EXPECT_EQ(5.0f, Parse::Float("0.5"));
    EXPECT_EQ(0.5f, Parse::Float("0,5"));
    EXPECT_EQ(1234.5f, Parse::Float("1.234,5"));
    // Writing puts in no group separator, although reading accepts one.
    EXPECT_EQ("1234,5", Format::Float(1234.5f));
    const DateTime t(2026, 3, 1, 13, 5, 9);
    EXPECT_EQ("01.03.2026 13:05:09", t.ToString());
    EXPECT_EQ(t, DateTime::Parse("01.03.2026 13:05:09"));
}

// The same culture-dependent cases under every culture of the table: each row says how that culture
// spells the same numbers and dates, and the test reads and writes them under it as the current one.
struct CultureRow {
    const char* Name;
    const char* Half;                     // 0.5
    const char* Grouped;                  // 1234.5 with a group separator
    const char* Written;                  // Format::Float(-1234.5f)
    const char* OtherHalf;                // the other convention's 0.5
    std::optional<float> OtherHalfValue;  // none: FormatError
    const char* General;                  // "G" of 2026-03-01 13:05:09 (a Sunday)
    const char* LongDate;                 // "D"
    const char* FullShort;                // "f"
    const char* Named;                    // kNamedPattern: abbreviated names and the AM/PM designator
};

// The 12-hour "h" makes 13:05:09 read as 1:05:09, so only "tt" lets it be parsed back to the
// afternoon. The designator differs by culture: "PM" in the German row, "CH" in the Vietnamese
// one.
constexpr const char* kNamedPattern = "ddd d MMM yyyy h:mm:ss tt";

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it, it would dump the struct's raw bytes.
void PrintTo(const CultureRow& row, std::ostream* os) {
    *os << row.Name;
}

class CultureRowTest : public ::testing::TestWithParam<CultureRow> {
protected:
    // Makes the row's culture current before the test body, so the calls there can leave out the
    // culture argument.
    void SetUp() override { _culture.Use(GetParam().Name); }

private:
    testsupport::ScopedCulture _culture;
};

TEST_P(CultureRowTest, NumbersUnderTheCurrentCulture) {
    const CultureRow& row = GetParam();
    // Stops the test at once if the switch did not take effect, since the checks after it all
    // depend on it.
    ASSERT_EQ(row.Name, Culture::Current().Name);
    EXPECT_EQ(0.5f, Parse::Float(row.Half));
    EXPECT_EQ(1234.5f, Parse::Float(row.Grouped));
    EXPECT_EQ(-1234.5f, Parse::Float(std::string("-") + row.Grouped));
    EXPECT_EQ(row.Written, Format::Float(-1234.5f));
    EXPECT_EQ(row.Written, Format::Double(-1234.5));
    EXPECT_EQ(-1234.5f, Parse::Float(row.Written));
    // In en-US the comma of "0,5" is a group separator and is skipped, giving 5. In fr-FR the '.'
    // of "0.5" is neither separator, so the text is malformed.
    if (row.OtherHalfValue) {
        EXPECT_EQ(*row.OtherHalfValue, Parse::Float(row.OtherHalf));
    } else {
        EXPECT_THROW(Parse::Float(row.OtherHalf), FormatError);
    }
    // Whole numbers take no separators in any culture.
    EXPECT_EQ(-42, Parse::Int32(" -42 "));
    EXPECT_EQ(1234, Parse::Int64("+1234"));
    // Half holds the culture's decimal separator and Grouped its group separator, so these two
    // lines refuse both kinds.
    EXPECT_THROW(Parse::Int32(row.Half), FormatError);
    EXPECT_THROW(Parse::Int32(row.Grouped), FormatError);
    EXPECT_EQ("-42", Format::Int(-42));
    EXPECT_TRUE(Parse::Bool(" true "));
}

TEST_P(CultureRowTest, DatesUnderTheCurrentCulture) {
    const CultureRow& row = GetParam();
    // Day 1 and month 3 differ, so a swapped order shows up, and hour 13 separates 12-hour from
    // 24-hour forms.
    const DateTime t(2026, 3, 1, 13, 5, 9);
    EXPECT_EQ(row.General, t.ToString());
    EXPECT_EQ(row.General, t.ToString("G"));
    EXPECT_EQ(row.LongDate, t.ToString("D"));
    EXPECT_EQ(row.FullShort, t.ToString("f"));
    EXPECT_EQ(row.Named, t.ToString(kNamedPattern));
    EXPECT_EQ(t, DateTime::Parse(row.General));
    EXPECT_EQ(t, DateTime::ParseExact(row.General, "G"));
    // The long date carries no time of day, so it reads back as midnight of that day and is
    // compared with Date().
    EXPECT_EQ(t.Date(), DateTime::ParseExact(row.LongDate, "D"));
    EXPECT_EQ(t, DateTime::ParseExact(row.Named, kNamedPattern));
    EXPECT_EQ(t.Date(), DateTime::Parse(t.ToString("d")));
    // The round-trip and sortable forms are the same in every culture.
    EXPECT_EQ("2026-03-01T13:05:09.0000000", t.ToString("o"));
    EXPECT_EQ(t, DateTime::Parse("2026-03-01T13:05:09"));
    // Every month and day name reads back.
    for (int month = 1; month <= 12; ++month) {
        // The fifteenths of 2026 fall on all seven weekdays, for example Monday in June and
        // Saturday in August, so this one loop covers the day names as well as the months.
        const DateTime m(2026, month, 15);
        for (const char* pattern : {"dddd d MMMM yyyy", "ddd d MMM yyyy"}) {
            const std::string text = m.ToString(pattern);
            EXPECT_EQ(m, DateTime::ParseExact(text, pattern)) << text;
        }
    }
}

// Both TEST_P bodies run once for each row, so the four rows make eight tests and a further
// culture needs only a further row.
INSTANTIATE_TEST_SUITE_P(
    Cultures, CultureRowTest,
    ::testing::Values(
        CultureRow{"en-US", "0.5", "1,234.5", "-1234.5", "0,5", 5.0f, "3/1/2026 1:05:09 PM",
                   "Sunday, March 1, 2026", "Sunday, March 1, 2026 1:05 PM", "Sun 1 Mar 2026 1:05:09 PM"},
        CultureRow{"de-DE", "0,5", "1.234,5", "-1234,5", "0.5", 5.0f, "01.03.2026 13:05:09",
                   "Sonntag, 1. M\u00e4rz 2026", "Sonntag, 1. M\u00e4rz 2026 13:05",
                   "So. 1 M\u00e4rz 2026 1:05:09 PM"},
        CultureRow{"fr-FR", "0,5", "1\u202f234,5", "-1234,5", "0.5", std::nullopt, "01/03/2026 13:05:09",
                   "dimanche 1 mars 2026", "dimanche 1 mars 2026 13:05", "dim. 1 mars 2026 1:05:09 PM"},
        CultureRow{"vi-VN", "0,5", "1.234,5", "-1234,5", "0.5", 5.0f, "01/03/2026 13:05:09",
                   "Ch\u1ee7 Nh\u1eadt, 1 Th\u00e1ng 3, 2026",
                   "Ch\u1ee7 Nh\u1eadt, 1 Th\u00e1ng 3, 2026 13:05", "CN 1 Thg 3 2026 1:05:09 CH"}),
    [](const ::testing::TestParamInfo<CultureRow>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "en-US"
        // becomes "en_US".
        std::string name = info.param.Name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST_F(CultureTest, IntegerParsing) {
    struct Case {
        const char* Text;
        // Read only when Failure is No; the failing rows put 0 here as a filler.
        std::int64_t Expected;
        Fails Failure;
    };
    // Only ASCII digits count, and ASCII blanks are trimmed at the ends while U+00A0 is not. Size
    // is judged by value and not by length: the 24-digit text with leading zeros is simply 12.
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
                // Int64 is left out because the first two overflowing rows fit into it; its own
                // limits are checked after the loop.
                EXPECT_THROW(Parse::Int32(c.Text), OverflowError) << c.Text;
                break;
        }
    }
    EXPECT_EQ(2147483648LL, Parse::Int64("2147483648"));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), Parse::Int64("9223372036854775807"));
    // The lowest value's magnitude is one more than the highest value, so it cannot be read as a
    // positive Int64 and negated afterwards.
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), Parse::Int64("-9223372036854775808"));
    EXPECT_THROW(Parse::Int64("9223372036854775808"), OverflowError);
    EXPECT_THROW(Parse::Int64("-9223372036854775809"), OverflowError);
    // Trailing NULs are tolerated, inner ones are not.
    EXPECT_EQ(5, Parse::Int32("5\0\0"s));
    // The s suffix keeps all four characters; as a plain literal the text would end at the NUL and
    // read as 5.
    EXPECT_THROW(Parse::Int32("5\0 1"s), FormatError);
    // Group separators are never allowed in integers, whatever the culture.
    EXPECT_THROW(Parse::Int32("1.000", Culture::Get("de-DE")), FormatError);
}

TEST_F(CultureTest, MissingTextIsAnArgumentNullError) {
    // The overloads that take a pointer tell missing text from empty text: null is an
    // ArgumentNullError, while "" is a FormatError in the integer and float tables.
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
    // Group separators are skipped once a digit has come, without regard to their spacing: "1,,2"
    // is 12, but ",5" is refused. A value too large becomes infinity and, unlike with integers, is
    // not an error. "Infinity" is accepted in upper or lower case, the short form "Inf" is not.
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
    // NaN does not equal even itself, so it cannot be a row of the table and is tested with isnan.
    // A sign before it is accepted.
    for (const char* nan : {"NaN", "nan", " +NaN ", "-nan"})
        EXPECT_TRUE(std::isnan(Parse::Float(nan))) << nan;
    // -0.0f == 0.0f holds, so only signbit can show that the minus was kept. The next line asks
    // the same of a value too small for a float.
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
    // The switch takes effect on the very next call, and the text refused as one half a moment ago
    // now reads as it.
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_EQ(0.5f, Parse::Float("0.5"));
}

TEST_F(CultureTest, BoolParsing) {
    for (const std::string& t : {"True"s, "true"s, "TRUE"s, "  tRuE \t"s, "\u00a0True\u3000"s, "True\0\0"s}) {
        EXPECT_TRUE(Parse::Bool(t)) << t;
    }
    for (const char* f : {"False", "false", " FALSE\n"}) EXPECT_FALSE(Parse::Bool(f)) << f;
    // Only the two words count; numbers and other ways to say yes are refused, and so is text that
    // is blank after trimming.
    for (const char* bad : {"1", "0", "yes", "", " ", "Tru", "True1", "T rue", "on"}) {
        EXPECT_THROW(Parse::Bool(bad), FormatError) << bad;
    }
}

TEST_F(CultureTest, FloatFormatting) {
    struct Case {
        float Value;
        const char* Expected;
    };
    // Writes the fewest digits that still read back as the same float: 123456789 is stored as
    // 123456792, and "123456790" is enough to find it again. From 1e9 up, and for 1.5e-5, the form
    // changes to an exponent of at least two digits, while 0.0001 is still written out.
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
    // The culture changes the decimal separator; the exponent part stays as it is.
    EXPECT_EQ("-1,5E-05", Format::Float(-1.5e-5f, Culture::Get("fr-FR")));
    Culture::SetCurrent(Culture::Get("de-DE"));
    EXPECT_EQ("1234,5", Format::Float(1234.5f));
}

TEST_F(CultureTest, FloatTextRoundTripsInEveryCulture) {
    // The seed is constant and the standard defines mt19937's sequence, so a failing value turns
    // up again on the next run.
    std::mt19937 bits(12345);
    for (const char* name : {"", "de-DE", "fr-FR"}) {
        const Culture& culture = Culture::Get(name);
        for (int i = 0; i < 20000; ++i) {
            // Taking raw bits and not a range of values also brings in subnormals and numbers
            // across the whole range of exponents.
            std::uint32_t raw = bits();
            float value = 0;
            // Copying the bytes reads the bits as a float without breaking the aliasing rules that
            // a pointer cast would break.
            std::memcpy(&value, &raw, sizeof value);
            // A NaN is written as plain "NaN", so its payload bits are lost and the comparison
            // below could not hold.
            if (std::isnan(value)) continue;
            const std::string text = Format::Float(value, culture);
            const float back = Parse::Float(text, culture);
            // Compares bits and not values, since == would let a lost sign of zero pass.
            EXPECT_EQ(raw,
                      [&] {
                          std::uint32_t r = 0;
                          std::memcpy(&r, &back, sizeof r);
                          return r;
                      }())
                << name << ": " << text;
            // Stops at the first mismatch; a general error would otherwise print up to 60000
            // messages.
            if (HasFailure()) return;
        }
    }
}

TEST_F(CultureTest, DoubleAndIntFormatting) {
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ("0.1", Format::Double(0.1, inv));
    EXPECT_EQ("0.3333333333333333", Format::Double(1.0 / 3.0, inv));
    EXPECT_EQ("123456789012345", Format::Double(123456789012345.0, inv));
    // Doubles change to an exponent at 1e15, where floats do so at 1e9; the fifteen-digit number
    // just above is still written out in full.
    EXPECT_EQ("1E+15", Format::Double(1e15, inv));
    EXPECT_EQ("1.7976931348623157E+308", Format::Double(std::numeric_limits<double>::max(), inv));
    EXPECT_EQ("0,25", Format::Double(0.25, Culture::Get("de-DE")));
    EXPECT_EQ("-5", Format::Int(-5, Culture::Get("de-DE")));
    EXPECT_EQ("0", Format::Int(0, inv));
    // This value has no positive counterpart in Int64, so a formatter that negated it before
    // writing the digits would overflow.
    EXPECT_EQ("-9223372036854775808", Format::Int(std::numeric_limits<std::int64_t>::min(), inv));
}

}  // namespace
}  // namespace engine
