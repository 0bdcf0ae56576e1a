/*
 * Defines sample records and checks how they are turned into compact JSON text and back. The
 * record macros name the fields to convert, and types with their own to_json and from_json take
 * part through the same calls. Reading lets keys be missing and throws a JsonError that carries
 * the path of the offending value, while TryFromText turns the same failures into false and leaves
 * its output alone. Nesting depth is limited for both reading and writing.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace jsontest {

// Converted as its number: First is written as 1, and the text "Second" is refused on reading.
enum class Kind : int { First = 1, Second = 2 };

struct Inner {
    int Count = 7;
    std::string Label = "inner";
    bool operator==(const Inner&) const = default;
};
ENGINE_JSON_RECORD(Inner, Count, Label)

struct Record {
    std::string Name = "default";
    int Level = 1;
    double Speed = 2.5;
    float Volume = 0.5f;
    bool Enabled = true;
    // Differs from Inner's own defaults of 7 and "inner", so a test can tell which default a
    // missing key fell back to.
    Inner Child{3, "child"};
    std::vector<Inner> Items;
    std::vector<int> Scores;
    std::map<std::string, Inner> ByName;
    Kind Type = Kind::First;
    // Narrower than int to exercise the range check: 255 fits, while 256 and -1 are refused.
    std::uint8_t Small = 3;
    std::int64_t Big = 0;
    bool operator==(const Record&) const = default;
};
ENGINE_JSON_RECORD(Record, Name, Level, Speed, Volume, Enabled, Child, Items, Scores, ByName, Type, Small,
                   Big)

// Declared out of alphabetical order on purpose.
struct Ordered {
    int Zeta = 1;
    std::string Alpha = "a";
    bool Mid = false;
    std::vector<int> Beta = {1, 2};
};
ENGINE_JSON_RECORD(Ordered, Zeta, Alpha, Mid, Beta)

// A type with a conversion of its own: a date-time written as text.
struct Stamp {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    bool operator==(const Stamp&) const = default;
};

// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Stamp.
void to_json(nlohmann::ordered_json& json, const Stamp& value) {
    // A four-digit year gives 19 characters and a terminator, well within 32; snprintf would cut
    // anything longer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year, value.Month, value.Day,
                  value.Hour, value.Minute, value.Second);
    json = text;
}

void from_json(const nlohmann::ordered_json& json, Stamp& value) {
    std::string text;
    // Uses the engine's own reader, so a value that is no string, such as 5, fails with a
    // JsonError that gains the path of the field on the way out.
    engine::Json::Read(json, text);
    // Filled apart from the target, so text that fails half way leaves the target as it was.
    Stamp read;
    int consumed = 0;
    // %n stores the number of characters read and does not count among the 6 conversions.
    // Comparing it with the length refuses trailing text: "2024-01-02T03:10:00x" converts 6 fields
    // but uses 19 of its 20 characters.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &read.Year, &read.Month, &read.Day, &read.Hour,
                    &read.Minute, &read.Second, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        throw engine::JsonError("not a date-time: \"" + text + "\"");
    value = read;
}

// Puts the custom type in a plain field, a vector and a map, since each of them has to find its
// conversion.
struct Session {
    Stamp Open;
    std::vector<Stamp> Pauses;
    std::map<std::string, Stamp> Marks;
    bool operator==(const Session&) const = default;
};
ENGINE_JSON_RECORD(Session, Open, Pauses, Marks)

class Hidden {
public:
    Hidden() = default;
    Hidden(int state, std::string name) : _state(state), _name(std::move(name)) {}
    bool operator==(const Hidden&) const = default;

private:
    int _state = 0;
    std::string _name = "none";
    // Stands inside the class so that the conversion can reach private fields. The keys are the
    // member names, underscores included.
    ENGINE_JSON_RECORD_FRIEND(Hidden, _state, _name)
};

struct Empty {};
// A list of no fields must still compile and give an empty object.
ENGINE_JSON_RECORD(Empty)

}  // namespace jsontest

namespace engine {
namespace {
using jsontest::Inner;
using jsontest::Record;

TEST(JsonTest, FieldsAreWrittenCompactlyInDeclarationOrder) {
    // Sorted keys would start with Alpha, so the expected text proves that declaration order is
    // kept.
    EXPECT_EQ(Json::ToText(jsontest::Ordered{}), R"({"Zeta":1,"Alpha":"a","Mid":false,"Beta":[1,2]})");
    EXPECT_EQ(
        Json::ToText(Record{}),
        R"({"Name":"default","Level":1,"Speed":2.5,"Volume":0.5,"Enabled":true,)"
        R"("Child":{"Count":3,"Label":"child"},"Items":[],"Scores":[],"ByName":{},"Type":1,"Small":3,"Big":0})");
    EXPECT_EQ(Json::ToText(jsontest::Empty{}), "{}");
}

TEST(JsonTest, EveryKindOfFieldSurvivesARoundTrip) {
    Record record;
    record.Name = "quote \" backslash \\ newline \n emoji \xF0\x9F\x98\x80";
    record.Level = std::numeric_limits<int>::min();
    // 0.1 has no exact binary form and comes back equal only if enough digits are written.
    record.Speed = 0.1;
    record.Volume = std::numeric_limits<float>::denorm_min();
    record.Enabled = false;
    record.Child = {-4, ""};
    record.Items = {{1, "one"}, {2, "two"}};
    record.Scores = {5, -5};
    record.ByName = {{"b", {2, "bee"}}, {"a", {1, "ay"}}};
    record.Type = jsontest::Kind::Second;
    record.Small = 255;
    record.Big = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Json::FromText<Record>(Json::ToText(record)), record);
}

TEST(JsonTest, MissingKeysKeepTheDefaultsAndUnknownKeysAreIgnored) {
    EXPECT_EQ(Json::FromText<Record>("{}"), Record{});

    // The empty object in Items becomes an Inner with that type's own defaults, while Child starts
    // from the values its holder gives it.
    const auto record = Json::FromText<Record>(
        R"({"Level":5,"Child":{"Label":"x"},"Unknown":[1,{"deep":true}],"Items":[{}]})");
    Record expected;
    expected.Level = 5;
    expected.Child.Label = "x";  // Count keeps the default the holder gives its Child
    expected.Items = {Inner{}};
    EXPECT_EQ(record, expected);
}

TEST(JsonTest, TextThatIsNotJsonThrowsJsonError) {
    // The texts fail for different reasons: nothing to read, input cut short, a second value after
    // the first, a trailing comma, single quotes, a byte that is not UTF-8, and a number beyond
    // the range of double.
    for (const char* text : {"", "   ", "{", R"({"Name":})", "{} {}", "nul", "[1,]", "{'Name':'x'}",
                             "{\"Name\":\"\xff\"}", "{\"Level\":1e999}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Json::FromText<Record>(text), JsonError);
        Record out;
        out.Name = "untouched";
        EXPECT_FALSE(Json::TryFromText(text, out));
        // A failed read must not leave the caller's value half filled or reset to defaults.
        EXPECT_EQ(out.Name, "untouched");
    }
}

TEST(JsonTest, WrongTypesThrowJsonErrorThatNamesThePlace) {
    struct Case {
        const char* Text;
        const char* Path;
    };
    // An empty path means that the top value itself is wrong. Keys are joined by dots and elements
    // shown by index, as in Items[1].Count. Some numbers lie just past a limit:
    // 9223372036854775808 is one above the largest 64-bit signed value, and 4294967296 would wrap
    // to 0 in 32 bits if its range were not checked.
    const Case cases[] = {
        {R"([])", ""},
        {R"("text")", ""},
        {R"({"Name":5})", "Name"},
        {R"({"Name":null})", "Name"},
        {R"({"Level":"5"})", "Level"},
        {R"({"Level":1.5})", "Level"},
        {R"({"Level":true})", "Level"},
        {R"({"Level":4294967296})", "Level"},
        {R"({"Small":256})", "Small"},
        {R"({"Small":-1})", "Small"},
        {R"({"Big":9223372036854775808})", "Big"},
        {R"({"Speed":"fast"})", "Speed"},
        {R"({"Volume":1e300})", "Volume"},
        // A number with an exponent is never converted into an integer field, whatever its size.
        {R"({"Level":1e300})", "Level"},
        {R"({"Level":-1e300})", "Level"},
        {R"({"Level":1e2})", "Level"},
        {R"({"Big":1e19})", "Big"},
        {R"({"Small":1e300})", "Small"},
        {R"({"Type":1e300})", "Type"},
        {R"({"Scores":[1,1e300]})", "Scores[1]"},
        {R"({"Enabled":1})", "Enabled"},
        {R"({"Type":"Second"})", "Type"},
        {R"({"Child":[]})", "Child"},
        {R"({"Child":{"Count":"x"}})", "Child.Count"},
        {R"({"Items":{}})", "Items"},
        {R"({"Items":[{},{"Count":"x"}]})", "Items[1].Count"},
        {R"({"Scores":[1,"2"]})", "Scores[1]"},
        {R"({"ByName":{"k":{"Label":3}}})", "ByName.k.Label"},
        {R"({"ByName":[]})", "ByName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            Json::FromText<Record>(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path);
            EXPECT_FALSE(e.Reason().empty());
            // The path and a colon come before the reason, and both are left out when the path is
            // empty.
            EXPECT_EQ(std::string(e.what()), *c.Path ? std::string(c.Path) + ": " + e.Reason() : e.Reason());
        }
        Record out;
        // Each text here is well-formed JSON, so the failure comes only while values are being
        // converted; even then Level must stay 99.
        out.Level = 99;
        EXPECT_FALSE(Json::TryFromText(c.Text, out));
        EXPECT_EQ(out.Level, 99);
    }
}

// Nested(2, "{}") gives [[{}]]; without inner text the innermost array is empty.
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTest, TextNestedTooDeepIsRefusedBeforeItIsRead) {
    // The limit itself is allowed; one level more is refused below.
    EXPECT_NO_THROW(Json::FromText<nlohmann::ordered_json>(Nested(Json::MaxDepth)));
    // Brackets inside strings (escaped quotes too) are text, not nesting.
    EXPECT_NO_THROW(Json::FromText<nlohmann::ordered_json>("[\"\\\"" + std::string(5000, '[') + "\"]"));
    // Depths like these can exhaust the stack of a recursive reader, so the check has to run
    // before parsing. The last text never closes a brace, yet the reason given must still be its
    // depth.
    const std::vector<std::string> tooDeep = {
        Nested(Json::MaxDepth + 1), Nested(100000), "{\"Items\":" + Nested(100000, "{}") + "}",
        std::string(100000, '{'),  // cut short as well
    };
    for (const std::string& text : tooDeep) {
        SCOPED_TRACE(text.substr(0, 40));
        try {
            Json::FromText<Record>(text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Reason(), "nested deeper than 512 levels");
        }
        EXPECT_THROW(Json::Parse(text), JsonError);
        EXPECT_THROW(Json::CheckDepth(text), JsonError);
        Record out;
        EXPECT_FALSE(Json::TryFromText(text, out));
    }
}

TEST(JsonTest, AValueNestedTooDeepIsNotWritten) {
    nlohmann::ordered_json deep = nlohmann::ordered_json::array();
    // Counts from 1 because the empty array is already one level. array() is spelled out since a
    // braced list holding one json value may be taken as a copy of it and add no level.
    for (int i = 1; i < Json::MaxDepth; ++i) deep = nlohmann::ordered_json::array({deep});
    EXPECT_EQ(Json::ToText(deep), Nested(Json::MaxDepth));
    deep = nlohmann::ordered_json::array({deep});
    EXPECT_THROW(Json::ToText(deep), JsonError);
}

TEST(JsonTest, TypesWithTheirOwnConversionAreUsedEverywhere) {
    jsontest::Session session;
    session.Open = {2024, 1, 2, 3, 4, 5};
    session.Pauses = {{2024, 1, 2, 3, 10, 0}};
    session.Marks = {{"close", {2024, 1, 2, 4, 0, 0}}};
    const std::string text = Json::ToText(session);
    EXPECT_EQ(text, R"({"Open":"2024-01-02T03:04:05","Pauses":["2024-01-02T03:10:00"],)"
                    R"("Marks":{"close":"2024-01-02T04:00:00"}})");
    EXPECT_EQ(Json::FromText<jsontest::Session>(text), session);
    EXPECT_EQ(Json::FromText<jsontest::Stamp>(R"("1999-12-31T23:59:59")"),
              (jsontest::Stamp{1999, 12, 31, 23, 59, 59}));

    struct Case {
        const char* Text;
        const char* Path;
    };
    // The last text holds a full date-time with one character too many, and the error must name
    // the element and not just the vector.
    for (const Case& c : {Case{R"({"Open":"yesterday"})", "Open"}, Case{R"({"Open":5})", "Open"},
                          Case{R"({"Pauses":["2024-01-02T03:10:00x"]})", "Pauses[0]"}}) {
        SCOPED_TRACE(c.Text);
        try {
            Json::FromText<jsontest::Session>(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path);
        }
    }
}

TEST(JsonTest, PrivateFieldsOfAFriendRecord) {
    const jsontest::Hidden hidden(4, "four");
    EXPECT_EQ(Json::ToText(hidden), R"({"_state":4,"_name":"four"})");
    EXPECT_EQ(Json::FromText<jsontest::Hidden>(R"({"_state":4,"_name":"four"})"), hidden);
    // The missing _name keeps the member's default, "none".
    EXPECT_EQ(Json::FromText<jsontest::Hidden>(R"({"_state":4})"), jsontest::Hidden(4, "none"));
}

TEST(JsonTest, ValuesJsonCannotHoldAreNotWritten) {
    Record nan;
    // JSON has no number for NaN or infinity. The library by itself would write null, which would
    // lose the value silently, so an error is expected.
    nan.Speed = std::nan("");
    Record infinite;
    infinite.Items = {Inner{}};
    infinite.Volume = -std::numeric_limits<float>::infinity();
    Record notUtf8;
    // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. This failure
    // carries no path, unlike the two numbers.
    notUtf8.ByName = {{"k", {1, "\xc3("}}};
    struct Case {
        const Record* Value;
        const char* Path;
    };
    for (const Case& c : {Case{&nan, "Speed"}, Case{&infinite, "Volume"}, Case{&notUtf8, ""}}) {
        SCOPED_TRACE(c.Path);
        try {
            Json::ToText(*c.Value);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Path(), c.Path);
        }
    }
    // A bare json value gets the same check, with a path made from its own keys: infinity is the
    // second element of "a", hence a[1].
    nlohmann::ordered_json nested = {{"a", {1.0, std::numeric_limits<double>::infinity()}}};
    try {
        Json::ToText(nested);
        ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Path(), "a[1]");
    }
}

TEST(JsonTest, ContainersAndScalarsAtTheTop) {
    EXPECT_EQ(Json::ToText(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(Json::FromText<std::vector<Inner>>(R"([{"Count":1},{}])"),
              (std::vector<Inner>{{1, "inner"}, {}}));
    EXPECT_EQ((Json::FromText<std::map<std::string, int>>(R"({"b":2,"a":1})")),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // White space around the value is allowed.
    EXPECT_EQ(Json::FromText<int>(" 5 "), 5);
    EXPECT_EQ(Json::FromText<std::string>(R"("\u00e9")"), "\xc3\xa9");
    // Keeping z before a shows that the order of the text survives reading.
    EXPECT_EQ(Json::FromText<nlohmann::ordered_json>(R"({"z":1,"a":2})").dump(), R"({"z":1,"a":2})");
    int out = 3;
    EXPECT_TRUE(Json::TryFromText("4", out));
    EXPECT_EQ(out, 4);
}

}  // namespace
}  // namespace engine
