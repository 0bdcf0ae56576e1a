/*
 * Runs a SimpleItemCollector through a two-row level table and checks its counts, rewards, window
 * and saved form. The fixture gives each test a collector whose window runs from 1 August to 1
 * September 2026, with rows that need 5 and 10 items. Items enter through AddItem, LevelUp spends
 * them on the current row, and ReceiveRewardAtLevel then pays a completed level once. Granted
 * rewards are read back from Calls(), a list shared between tests, so it is emptied around each
 * one.
 */
#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollector.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/velmora/Core/Reward/TestRewardKinds.h"
#include "tests/velmora/_Game/Monitize/FeatureClock.h"
#include "velmora/Core/Data/DataExtensions.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using featuretest::Local;
using rewardtest::Call;
using rewardtest::Calls;
using velmora::ServiceState;
using velmora::itemcollector::ItemCollectorAddedInfo;
using velmora::itemcollector::ItemCollectorLevelData;
using velmora::itemcollector::SimpleItemCollector;

// A bundle granting `count` of a recording kind named `kind`.
std::shared_ptr<RewardGroupCountSO> Bundle(const std::string& kind, std::int32_t count) {
    // The name set here is what a granted reward is recognised by: Bundle("Gem", 3), received from
    // a collector set up as "Summer", is expected in Calls() as {"Gem", 3, "Summer"}.
    auto reward = std::make_shared<rewardtest::RecordingRewardSO>();
    reward->SetName(kind);
    auto bundle = std::make_shared<RewardGroupCountSO>();
    bundle->SetName(kind + "Bundle");
    RewardGroupCountSO::RewardGroupCountInfo info;
    info.CountRewardSO = reward;
    info.RewardCount = count;
    bundle->RewardCountGroups.push_back(info);
    return bundle;
}

// The collector is a member, so it is constructed before SetUp runs. Its constructor takes only
// the window; the level table follows in SetUp.
class SimpleItemCollectorTest : public featuretest::FeatureClockTest {
protected:
    void SetUp() override {
        FeatureClockTest::SetUp();
        Calls().clear();
        // Noon on 10 August lies inside the collector's window.
        SetDevice(Local(2026, 8, 10, 12));
        collector.Setup("Summer", {{5, Bundle("Gem", 3)}, {10, Bundle("Key", 1)}});
    }
    void TearDown() override {
        Calls().clear();
        FeatureClockTest::TearDown();
    }

    SimpleItemCollector collector{Local(2026, 8, 1), Local(2026, 9, 1)};
};

// Follows the counts through both rows: 7 items less the 5 of row one leave 2, and 8 more make
// exactly the 10 that row two needs. The total counts what was collected, while the current count
// drops with each level bought.
TEST_F(SimpleItemCollectorTest, ItemsFillLevelsAndEachCompletedLevelsRewardIsReceivedOnce) {
    std::vector<std::string> added;
    // The handler writes to a local vector while the collector belongs to the fixture, so no items
    // may be added after the test body has returned.
    collector.GetEventItemAdded().AddEvent(
        [&](ItemCollectorAddedInfo info) { added.push_back(info.Source + ":" + std::to_string(info.Count)); },
        0);
    collector.AddItem(7, "match");
    EXPECT_EQ(collector.GetCurrentItemCount(), 7);
    EXPECT_EQ(collector.GetTotalItemCollectedCount(), 7);
    EXPECT_EQ(added, (std::vector<std::string>{"match:7"}));
    EXPECT_EQ(collector.GetCurrentLevel(), 1);  // never by itself

    EXPECT_TRUE(collector.LevelUp("host"));
    EXPECT_EQ(collector.GetCurrentLevel(), 2);
    EXPECT_EQ(collector.GetCurrentItemCount(), 2);
    EXPECT_EQ(collector.GetTargetItemCollected(), 10);

    // Level 2 is the one being filled now, and a reward becomes due only when its level has been
    // left through LevelUp.
    EXPECT_FALSE(collector.ReceiveRewardAtLevel(2));  // not completed yet
    EXPECT_TRUE(collector.ReceiveRewardAtLevel(1));
    EXPECT_FALSE(collector.ReceiveRewardAtLevel(1));
    EXPECT_EQ(Calls(), (std::vector<Call>{{"Gem", 3, "Summer"}}));

    collector.AddItem(8, "match");
    EXPECT_TRUE(collector.LevelUp("host"));
    // With both rows bought no further level exists, so CouldLevelUp and LevelUp refuse, yet the
    // reward of the last level can still be received.
    EXPECT_TRUE(collector.IsFinished());
    EXPECT_FALSE(collector.CouldLevelUp());
    EXPECT_FALSE(collector.LevelUp("host"));
    EXPECT_TRUE(collector.ReceiveRewardAtLevel(2));
    EXPECT_EQ(Calls().back(), (Call{"Key", 1, "Summer"}));
    EXPECT_EQ(collector.GetMaxLevelCount(), 2);
}

// Level 0 lies below the starting level 1, so it counts as completed before any item is collected,
// and its reward lookup is held to the first row.
TEST_F(SimpleItemCollectorTest, LevelZeroGrantsTheFirstRowOnceOnAFreshEvent) {
    EXPECT_TRUE(collector.ReceiveRewardAtLevel(0));
    EXPECT_FALSE(collector.ReceiveRewardAtLevel(0));
    EXPECT_TRUE(collector.IsReceivedRewardAtLevel(0));
    EXPECT_EQ(Calls(), (std::vector<Call>{{"Gem", 3, "Summer"}}));
    // Lookups hold the level within the table: the smallest int gives the first row and 99 the
    // last, with no failure for a level outside it.
    EXPECT_EQ(collector.GetRewardByLevel(std::numeric_limits<std::int32_t>::min()),
              collector.GetRewards()[0]);
    EXPECT_EQ(collector.GetRewardByLevel(99), collector.GetRewards()[1]);
}

// Fills every piece of progress first, so that each reset can be seen: 6 items less 5 leave 1 at
// level 2, with 4 temporary items and level 1 received. Moving the window must clear all of it.
TEST_F(SimpleItemCollectorTest, ANewWindowStartsTheEventAfresh) {
    collector.AddItem(6, "match");
    collector.AddTempItemCount(4, "bonus");
    collector.LevelUp("host");
    collector.ReceiveRewardAtLevel(1);
    EXPECT_TRUE(collector.SetStartEndDate(Local(2026, 9, 1), Local(2026, 10, 1)));
    EXPECT_EQ(collector.GetCurrentLevel(), 1);
    EXPECT_EQ(collector.GetCurrentItemCount(), 0);
    EXPECT_EQ(collector.GetTotalItemCollectedCount(), 0);
    EXPECT_EQ(collector.GetTempItemCount(), 0);
    EXPECT_FALSE(collector.IsReceivedRewardAtLevel(1));
}

// The host's answer counts only when both callbacks are set, and even then the window limits it.
TEST_F(SimpleItemCollectorTest, TheStateFollowsTheWindowOrTheHostsGetter) {
    struct Case {
        // These two say whether the callback is installed at all; Answer is what the getter
        // returns when it is.
        bool Setter, Getter;
        ServiceState Answer;
        DateTime Device;
        ServiceState Expected;
    };
    const DateTime inside = Local(2026, 8, 10), outside = Local(2026, 9, 2);
    // Without a setter the window alone decides, so an Inactive answer still gives Active inside
    // it. A setter without a getter gives Inactive. With both, Active holds inside the window and
    // turns into Expired outside, while an Expired answer inside the window gives Inactive.
    const Case cases[] = {
        {false, true, ServiceState::Inactive, inside, ServiceState::Active},
        {false, true, ServiceState::Inactive, outside, ServiceState::Inactive},
        {true, false, ServiceState::Active, inside, ServiceState::Inactive},
        {true, true, ServiceState::Active, inside, ServiceState::Active},
        {true, true, ServiceState::Active, outside, ServiceState::Expired},
        {true, true, ServiceState::Expired, inside, ServiceState::Inactive},
    };
    for (const Case& c : cases) {
        collector.ServiceStateSetter =
            c.Setter ? SimpleItemCollector::StateCallback([] { return ServiceState::Active; }) : nullptr;
        collector.ServiceStateGetter =
            c.Getter ? SimpleItemCollector::StateCallback([answer = c.Answer] { return answer; }) : nullptr;
        SetDevice(c.Device);
        EXPECT_EQ(collector.GetServiceState(), c.Expected) << c.Setter << c.Getter << c.Device;
    }
    EXPECT_THROW(collector.SetServiceState(ServiceState::Active), engine::NotImplementedError);
    EXPECT_THROW(collector.GetAssetLevel(), engine::NotImplementedError);
}

TEST_F(SimpleItemCollectorTest, SetLevelAndTheUpdateEventAreRefusedWithAnErrorLine) {
    // The capture starts after the fixture's set-up, so the two errors counted below come from
    // SetLevel and GetUpdateEvent, one each.
    engine::LogCapture log;
    EXPECT_FALSE(collector.SetLevel(2, "cheat"));
    EXPECT_EQ(collector.GetUpdateEvent(), nullptr);
    EXPECT_EQ(collector.GetCurrentLevel(), 1);
    ASSERT_EQ(log.Count(engine::LogKind::Error), 2u);
    EXPECT_EQ(log.Entries()[0].Text, "Not Okay");
    EXPECT_EQ(log.Entries()[1].Text, "Not Okay");
}

TEST_F(SimpleItemCollectorTest, AnEmptyTableIsRefusedAndCountsSaturate) {
    EXPECT_THROW(collector.Setup("Empty", {}), engine::ArgumentError);
    // The refused Setup must leave the earlier table of two rows in place.
    EXPECT_EQ(collector.GetMaxLevelCount(), 2);
    // A collector without a table throws when asked for its target but answers a reward lookup
    // with null.
    SimpleItemCollector bare(Local(2026, 8, 1), Local(2026, 9, 1));
    EXPECT_THROW(bare.GetTargetItemCollected(), engine::InvalidOperationError);
    EXPECT_EQ(bare.GetRewardByLevel(1), nullptr);

    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // Adding the largest int twice would overflow a plain int sum; each of the three counters must
    // stop at the maximum instead.
    collector.AddItem(max, "a");
    collector.AddItem(max, "b");
    collector.AddTempItemCount(max, "a");
    collector.AddTempItemCount(max, "b");
    EXPECT_EQ(collector.GetCurrentItemCount(), max);
    EXPECT_EQ(collector.GetTotalItemCollectedCount(), max);
    EXPECT_EQ(collector.GetTempItemCount(), max);
}

// The level table is not part of the text, only the window and the progress. Of 6 items, 5 were
// spent on level 1, which gives a total of 6 and a current count of 1.
TEST_F(SimpleItemCollectorTest, TheJsonFormWritesTheProgressFields) {
    collector.AddItem(6, "match");
    collector.LevelUp("host");
    collector.ReceiveRewardAtLevel(1);
    collector.SetTempItemCount(3);
    const std::string text = velmora::DataExtensions::SerializeObject(collector);
    EXPECT_EQ(text, R"({"StartDate":"2026-08-01T00:00:00+07:00","EndDate":"2026-09-01T00:00:00+07:00",)"
                    R"("CurLevel":2,"LevelRewardeds":[1],"TotalItemReceivedCount":6,"CurrentItemCount":1,)"
                    R"("TempItemCount":3})");
    // The restored collector has had no Setup call, so it is asked only for values that the text
    // itself carries.
    SimpleItemCollector back = velmora::DataExtensions::DeserializeObject<SimpleItemCollector>(text);
    EXPECT_EQ(back.GetCurrentLevel(), 2);
    EXPECT_TRUE(back.IsReceivedRewardAtLevel(1));
    EXPECT_EQ(back.GetStartDate(), Local(2026, 8, 1));
}

}  // namespace
