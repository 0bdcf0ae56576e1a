/*
 * Checks a daily login window that records logins, unlocks days by elapsed time and completes
 * after enough claims. Logins and claims are separate lists: TriggerLogin fills the first, Claim
 * the second, and neither decides the day states, which come from the start time and the trusted
 * clock. Most tests place that clock directly with SetDevice, while the midnight test starts it
 * with InitClock and lets simulated time carry it over the day change. Recorded logins are read
 * through the serialized form.
 */
#include "velmora/_Game/Monitize/DailyLogin/SimpleDailyLoginData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Delegate.h"
#include "tests/velmora/_Game/Monitize/FeatureClock.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using featuretest::Local;
using velmora::DateTimeExtensions;
using velmora::ItemState;
using velmora::ServiceState;
using velmora::dailylogin::SimpleDailyLoginData;

class SimpleDailyLoginDataTest : public featuretest::FeatureClockTest {
protected:
    // The recorded logins, as the JSON form holds them.
    static nlohmann::ordered_json Logins(SimpleDailyLoginData& data) {
        // Each call serializes the object again and returns a fresh parse, so a result taken
        // earlier does not follow later logins.
        return nlohmann::ordered_json::parse(
            velmora::DataExtensions::SerializeObject(data))["_loginedDateTimes"];
    }
};

TEST_F(SimpleDailyLoginDataTest, ALoginOnEachSideOfMidnightOnTheTrustedClockIsRecordedTwice) {
    const DateTime start = Local(2026, 6, 1);
    // Ten seconds before midnight, so the 12 simulated seconds below end at 00:00:02 on 2 June and
    // cross one day change.
    InitClock(Local(2026, 6, 1, 23, 59, 50));
    SimpleDailyLoginData login(start, start + TimeSpan::FromDays(7));
    // A host records a login at the first look and at every day change.
    const engine::Action<> onDayChange = [&] { login.TriggerLogin(DateTimeExtensions::TimeNow()); };
    // The handler has to be attached before the simulation runs, since the second login comes from
    // the day change and not from a direct call.
    DateTimeExtensions::EventDayChange.AddEvent(onDayChange, 0);

    login.TriggerLogin(Now());
    EXPECT_EQ(login.GetDayState(1), ItemState::Unlocked);
    EXPECT_EQ(login.GetDayState(2), ItemState::Locked);
    login.TriggerLogin(Now());  // the same day again: not recorded
    ASSERT_EQ(Logins(login).size(), 1u);

    world.Simulate(12.0, 0.25);  // past midnight on the trusted clock
    EXPECT_EQ(Now().Day(), 2);
    ASSERT_EQ(Logins(login).size(), 2u);
    EXPECT_EQ(login.GetDayState(2), ItemState::Unlocked);
    // Day 3 needs more than two whole days since the start, and barely one has passed.
    EXPECT_EQ(login.GetDayState(3), ItemState::Locked);
}

TEST_F(SimpleDailyLoginDataTest, DayStatesUnlockStrictlyAfterWholeDaysFromTheStart) {
    const DateTime start = Local(2026, 6, 1, 8);
    SimpleDailyLoginData login(start, start + TimeSpan::FromDays(7));
    struct Case {
        DateTime Device;
        int Day;
        ItemState State;
    };
    // Day n opens once the clock is later than start + (n - 1) days. For day 3 that is 08:00 on 3
    // June: at that instant it is still locked, a second later it is open.
    const Case cases[] = {
        {start - TimeSpan::FromSeconds(1), 1, ItemState::Locked},
        {start, 1, ItemState::Locked},
        {start + TimeSpan::FromTicks(1), 1, ItemState::Unlocked},
        {start + TimeSpan::FromDays(2), 3, ItemState::Locked},
        {start + TimeSpan::FromDays(2) + TimeSpan::FromSeconds(1), 3, ItemState::Unlocked},
    };
    for (const Case& c : cases) {
        SetDevice(c.Device);
        EXPECT_EQ(login.GetDayState(c.Day), c.State) << c.Device << " day " << c.Day;
    }
    login.Claim(1);
    SetDevice(start + TimeSpan::FromHours(1));
    EXPECT_EQ(login.GetDayState(1), ItemState::Unlocked);  // a claim does not make it Claimed
}

TEST_F(SimpleDailyLoginDataTest, CompletesAtTheClaimThatReachesTheWindowsWholeDays) {
    const DateTime start = Local(2026, 6, 1);
    SetDevice(start + TimeSpan::FromHours(3));
    // The window is 7 days and 1 hour; the spare hour is dropped, so seven claims complete it.
    SimpleDailyLoginData login(start, start + TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
    int claimed = 0, completed = 0;
    login.GetEventClaimedItem().AddEvent([&] { ++claimed; }, 0);
    login.GetEventCompleteDailyLogin().Add([&] { ++completed; });
    login.Claim(1);
    login.Claim(1);  // the same day twice counts twice
    // Two claims of day 1 plus days 2 to 6 make seven, so completion comes without day 7 ever
    // being claimed.
    for (int day = 2; day <= 6; ++day) login.Claim(day);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(claimed, 7);
    // An eighth claim is still stored, but completion is not raised a second time.
    login.Claim(8);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(login.GetClaimedDatas().size(), 8u);
    EXPECT_EQ(login.GetClaimedDatas()[0].ClaimedDateTime, Now());
    EXPECT_EQ(login.GetClaimedDatas()[1].Day, 1);
}

TEST_F(SimpleDailyLoginDataTest, LoginsAreOnePerDayOfTheMonthAndOnlyInsideTheWindow) {
    const DateTime start = Local(2026, 6, 1);
    SimpleDailyLoginData login(start, start + TimeSpan::FromDays(60));
    SetDevice(start - TimeSpan::FromHours(1));
    EXPECT_EQ(login.GetServiceState(), ServiceState::Inactive);
    // The given date lies inside the window, yet nothing is recorded, because the trusted clock is
    // still an hour before the start.
    login.TriggerLogin(Local(2026, 6, 5));
    EXPECT_TRUE(Logins(login).empty());

    SetDevice(start + TimeSpan::FromDays(1));
    login.TriggerLogin(Local(2026, 6, 5, 9));
    login.TriggerLogin(Local(2026, 7, 5, 9));  // the 5th of the next month: the same day of the month
    EXPECT_EQ(Logins(login).size(), 1u);

    SetDevice(start + TimeSpan::FromDays(60));  // the end is inside
    EXPECT_EQ(login.GetServiceState(), ServiceState::Active);
}

TEST_F(SimpleDailyLoginDataTest, ResetForgetsClaimsAndLoginsAndTheJsonFormReadsBack) {
    const DateTime start = Local(2026, 6, 1);
    SetDevice(start + TimeSpan::FromHours(2));
    SimpleDailyLoginData login(start, start + TimeSpan::FromDays(3));
    login.TriggerLogin(Now());
    login.Claim(1);
    // Moving the end returns the new end, and the text below shows it as 5 June.
    EXPECT_EQ(login.SetEndTime(start + TimeSpan::FromDays(4)), start + TimeSpan::FromDays(4));

    const std::string text = velmora::DataExtensions::SerializeObject(login);
    // The +07:00 offsets come from the zone the fixture sets; under another zone this text would
    // differ.
    EXPECT_EQ(text,
              R"({"_startDateTime":"2026-06-01T00:00:00+07:00","_endDateTime":"2026-06-05T00:00:00+07:00",)"
              R"("_claimeds":[{"ClaimedDateTime":"2026-06-01T02:00:00+07:00","Day":1}],)"
              R"("_loginedDateTimes":["2026-06-01T02:00:00+07:00"]})");
    SimpleDailyLoginData back = velmora::DataExtensions::DeserializeObject<SimpleDailyLoginData>(text);
    EXPECT_EQ(back.GetEndTime(), start + TimeSpan::FromDays(4));
    ASSERT_EQ(back.GetClaimedDatas().size(), 1u);
    EXPECT_EQ(back.GetClaimedDatas()[0].Day, 1);

    login.Reset(start, start + TimeSpan::FromDays(3));
    EXPECT_TRUE(login.GetClaimedDatas().empty());
    EXPECT_TRUE(Logins(login).empty());
}

}  // namespace
