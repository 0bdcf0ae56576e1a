#include "engine/text/DateTimeJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/support/ScopedTimeZone.h"

namespace engine {
namespace {

struct Stamp {
    std::string Label;
    DateTime When;
    std::vector<DateTime> History;
};
ENGINE_JSON_RECORD(Stamp, Label, When, History)

// Local times depend on the process's zone: pin it per test and put it back after.
class DateTimeJsonTest : public ::testing::Test {
protected:
    void UseZone(const char* zone) { _zone.Use(zone); }

private:
    testsupport::ScopedTimeZone _zone;
};

TEST_F(DateTimeJsonTest, WritesTheRoundTripTextOfEachKind) {
    UseZone("Asia/Ho_Chi_Minh");
    struct Case {
        DateTime value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {DateTime(2024, 3, 1, 9, 30, 0, 250, DateTimeKind::Utc), "\"2024-03-01T09:30:00.25Z\""},
        {DateTime(2024, 3, 1, 9, 30, 0, DateTimeKind::Local), "\"2024-03-01T09:30:00+07:00\""},
        {DateTime(2024, 3, 1, 9, 30, 0, DateTimeKind::Unspecified), "\"2024-03-01T09:30:00\""},
        {DateTime::MinValue(), "\"0001-01-01T00:00:00\""},
        {DateTime(2024, 1, 1, DateTimeKind::Utc).AddTicks(1234567), "\"2024-01-01T00:00:00.1234567Z\""},
        {DateTime(2024, 1, 1, DateTimeKind::Utc).AddTicks(1000000), "\"2024-01-01T00:00:00.1Z\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::ToText(c.value), c.text);
        const DateTime back = Json::FromText<DateTime>(c.text);
        EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeJsonTest, OffsetsFollowTheZoneAtThatDate) {
    UseZone("America/New_York");
    EXPECT_EQ(Json::ToText(DateTime(2024, 1, 15, 8, 0, 0, DateTimeKind::Local)),
              "\"2024-01-15T08:00:00-05:00\"");
    EXPECT_EQ(Json::ToText(DateTime(2024, 7, 15, 8, 0, 0, DateTimeKind::Local)),
              "\"2024-07-15T08:00:00-04:00\"");
}

TEST_F(DateTimeJsonTest, TextWithAnOffsetReadsAsLocalTimeOfThisDevice) {
    UseZone("UTC");
    const DateTime read = Json::FromText<DateTime>("\"2024-01-01T12:00:00+07:00\"");
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read, DateTime(2024, 1, 1, 5, 0, 0));
}

TEST_F(DateTimeJsonTest, RecordsCarryDateTimes) {
    UseZone("Asia/Ho_Chi_Minh");
    Stamp stamp{"open",
                DateTime(2024, 5, 2, 23, 59, 59, DateTimeKind::Local),
                {DateTime::MinValue(), DateTime(2030, 12, 31, DateTimeKind::Utc)}};
    const std::string text = Json::ToText(stamp);
    EXPECT_EQ(text, R"({"Label":"open","When":"2024-05-02T23:59:59+07:00",)"
                    R"("History":["0001-01-01T00:00:00","2030-12-31T00:00:00Z"]})");
    const Stamp back = Json::FromText<Stamp>(text);
    EXPECT_EQ(back.When, stamp.When);
    EXPECT_EQ(back.When.Kind(), DateTimeKind::Local);
    ASSERT_EQ(back.History.size(), 2u);
    EXPECT_EQ(back.History[1].Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeJsonTest, OtherTextIsRefusedWithItsPlace) {
    const std::vector<std::string> bad = {
        R"({"When":12})",
        R"({"When":null})",
        R"({"When":""})",
        R"({"When":"2024-13-01T00:00:00"})",
        R"({"When":"2024-01-01 00:00:00"})",
        R"({"When":"2024-01-01T00:00:00.12345678Z"})",
        R"({"When":"2024-01-01T00:00:00Z trailing"})",
        R"({"When":"01/02/2024"})",
    };
    for (const std::string& text : bad) {
        try {
            (void)Json::FromText<Stamp>(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Path(), "When") << text;
        }
    }
}

}  // namespace
}  // namespace engine
