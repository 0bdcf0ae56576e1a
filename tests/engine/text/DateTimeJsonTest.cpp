/*
 * Checks that DateTime values survive the trip through JSON text, alone and as fields of a record.
 * A value goes through Json::ToText, the text is compared with a fixed string, and Json::FromText
 * must give back the same ticks and kind; the tests of foreign offsets and malformed text start
 * from the text instead. Local values take their offset from the process's time zone, so tests
 * that depend on it call UseZone before converting.
 */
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
// The JSON keys are these member names in this order. RecordsCarryDateTimes compares the whole
// text, so reordering the list breaks it.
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
    // The suffix carries the kind: Z for Utc, an offset for Local, nothing for Unspecified.
    // Trailing zeros of the fraction are dropped: 250 ms becomes .25 and 1000000 ticks .1, while
    // 1234567 ticks need seven digits.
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
        // DateTime's == compares ticks and ignores the kind, so each is checked on its own.
        EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeJsonTest, OffsetsFollowTheZoneAtThatDate) {
    // The offset must be looked up for the value's own date, not for today, or one of the two
    // expectations would fail.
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
    // 12:00 at +07:00 is 05:00 UTC, which is also the local time in the pinned zone.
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

// What this device writes it reads back with the same ticks and kind, also where the written offset
// cannot tell the whole story: at the ends of the range (the instant lies outside it), in zones whose
// offset had seconds (written cut to minutes) and in the hour that a spring-forward change skips.
TEST_F(DateTimeJsonTest, EveryWrittenValueReadsBackOnTheDeviceThatWroteIt) {
    struct Case {
        const char* Zone;
        DateTime Value;
        const char* Text;
    };
    const DateTime max = DateTime::MaxValue();
    const std::vector<Case> cases = {
        {"Asia/Ho_Chi_Minh", DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local),
         "\"0001-01-01T00:00:00+07:06\""},
        {"Asia/Ho_Chi_Minh", DateTime(1, DateTimeKind::Local), "\"0001-01-01T00:00:00.0000001+07:06\""},
        {"America/New_York", DateTime::SpecifyKind(max, DateTimeKind::Local),
         "\"9999-12-31T23:59:59.9999999-05:00\""},
        {"America/New_York", DateTime::SpecifyKind(max, DateTimeKind::Utc),
         "\"9999-12-31T23:59:59.9999999Z\""},
        {"America/New_York", max, "\"9999-12-31T23:59:59.9999999\""},
        // A local mean time more than 14 hours away from UTC.
        {"Asia/Manila", DateTime(1800, 1, 1, 12, 0, 0, DateTimeKind::Local), "\"1800-01-01T12:00:00-15:56\""},
        // Amsterdam kept +00:19:32 until 1937, Monrovia -00:44:30 until 1972.
        {"Europe/Amsterdam", DateTime(1930, 1, 15, 12, 0, 0, DateTimeKind::Local),
         "\"1930-01-15T12:00:00+00:19\""},
        {"Europe/Amsterdam", DateTime(1930, 7, 15, 12, 0, 0, DateTimeKind::Local),
         "\"1930-07-15T12:00:00+01:19\""},
        {"Africa/Monrovia", DateTime(1950, 6, 1, 8, 0, 0, 250, DateTimeKind::Local),
         "\"1950-06-01T08:00:00.25-00:44\""},
        // 02:30 does not occur on 2026-03-08 in New York; it is written with the offset before the change.
        {"America/New_York", DateTime(2026, 3, 8, 2, 30, 0, DateTimeKind::Local),
         "\"2026-03-08T02:30:00-05:00\""},
        // 01:30 occurs twice on 2026-11-01; it is the standard-time one.
        {"America/New_York", DateTime(2026, 11, 1, 1, 30, 0, DateTimeKind::Local),
         "\"2026-11-01T01:30:00-05:00\""},
    };
    for (const Case& c : cases) {
        // Both ToText and FromText depend on the current zone, so it has to be set before either
        // runs.
        UseZone(c.Zone);
        SCOPED_TRACE(std::string(c.Zone) + " " + c.Text);
        EXPECT_EQ(Json::ToText(c.Value), c.Text);
        DateTime back;
        try {
            back = Json::FromText<DateTime>(c.Text);
        } catch (const JsonError& e) {
            ADD_FAILURE() << "refused: " << e.what();
            // back still holds its default value here; comparing it would add misleading failures.
            continue;
        }
        EXPECT_EQ(back.Ticks(), c.Value.Ticks());
        EXPECT_EQ(back.Kind(), c.Value.Kind());
    }
}

TEST_F(DateTimeJsonTest, ForeignOffsetsAreConvertedAndRefusedBeyondTheRange) {
    UseZone("America/New_York");
    // The spring-forward text of another zone's device names an instant; it is read as that instant.
    const DateTime read = Json::FromText<DateTime>("\"2026-03-08T02:30:00-06:00\"");
    // 02:30 at -06:00 is 08:30 UTC. New York moved to -04:00 at 07:00 UTC that day, so its clock
    // shows 04:30.
    EXPECT_EQ(read, DateTime(2026, 3, 8, 4, 30, 0));
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // An instant in range whose local time here is not, and offsets beyond 14 hours of other zones.
    for (const char* text : {"\"0001-01-01T02:00:00+00:00\"", "\"9999-12-31T23:30:00-06:00\"",
                             "\"2026-01-01T00:00:00+15:00\"", "\"2026-01-01T00:00:00-14:01\""}) {
        // In New York the first text falls before year 1 and the second is 00:30 on 10000-01-01.
        // The last two are refused for their offsets, although Manila's own -15:56 is read back on
        // a device in that zone.
        EXPECT_THROW((void)Json::FromText<DateTime>(text), JsonError) << text;
    }
    // The instant is 03:00 UTC on 10000-01-01, past the range, yet local time is 22:00 on the last
    // valid day. Going through a UTC value cut to the range would give a wrong hour.
    EXPECT_EQ(Json::FromText<DateTime>("\"9999-12-31T23:00:00-04:00\""), DateTime(9999, 12, 31, 22, 0, 0));
}

TEST_F(DateTimeJsonTest, TheOffsetMayBeWrittenWithHoursOnly) {
    UseZone("UTC");
    struct Case {
        const char* Text;
        DateTime Expected;
    };
    // Hours may have one or two digits, and minutes may follow with or without a colon. A negative
    // offset is added back: 12:00 at -3 is 15:00 UTC.
    const std::vector<Case> cases = {
        {"\"2024-01-01T12:00:00+07:00\"", DateTime(2024, 1, 1, 5, 0, 0)},
        {"\"2024-01-01T12:00:00+0700\"", DateTime(2024, 1, 1, 5, 0, 0)},
        {"\"2024-01-01T12:00:00+07\"", DateTime(2024, 1, 1, 5, 0, 0)},
        {"\"2024-01-01T12:00:00+7\"", DateTime(2024, 1, 1, 5, 0, 0)},
        {"\"2024-01-01T12:00:00.5-3\"", DateTime(2024, 1, 1, 15, 0, 0, 500)},
        {"\"2024-01-01T12:00:00-03\"", DateTime(2024, 1, 1, 15, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateTime read = Json::FromText<DateTime>(c.Text);
        EXPECT_EQ(read, c.Expected) << c.Text;
        EXPECT_EQ(read.Kind(), DateTimeKind::Local) << c.Text;
    }
    // No digits after the sign, a colon without minutes, a single minute digit, and three digits
    // in a row, which do not split clearly into hours and minutes.
    for (const char* bad :
         {"\"2024-01-01T12:00:00+\"", "\"2024-01-01T12:00:00+7:\"", "\"2024-01-01T12:00:00+07:0\"",
          "\"2024-01-01T12:00:00+070\"", "\"2024-01-01T12:00:00+123\""}) {
        EXPECT_THROW((void)Json::FromText<DateTime>(bad), JsonError) << bad;
    }
}

TEST_F(DateTimeJsonTest, OtherTextIsRefusedWithItsPlace) {
    // A number and null are refused as well as strings that break the format, such as month 13, a
    // space in place of T, or eight fraction digits where a tick gives seven.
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
            // Stamp is read rather than a bare DateTime so that there is a field name to report.
            EXPECT_EQ(e.Path(), "When") << text;
        }
    }
}

}  // namespace
}  // namespace engine
