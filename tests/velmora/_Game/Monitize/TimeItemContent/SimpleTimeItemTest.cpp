/*
 * Checks a time-limited item in two ways: its availability as the test clock moves through a
 * start-to-end window, and its JSON round trip. The first test advances the clock in 0.25 s steps,
 * so the window's edges at 1 s and 2 s are hit exactly.
 */
#include "velmora/_Game/Monitize/TimeItemContent/SimpleTimeItem.h"

#include <gtest/gtest.h>

#include "tests/velmora/_Game/Monitize/FeatureClock.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace {

using engine::TimeSpan;
using featuretest::Local;
using velmora::timeItemContent::SimpleTimeItem;

class SimpleTimeItemTest : public featuretest::FeatureClockTest {};

TEST_F(SimpleTimeItemTest, IsAvailableInsideItsWindowBothEndsIncluded) {
    InitClock(Local(2026, 5, 1, 12));
    SimpleTimeItem item;
    EXPECT_FALSE(item.IsAvailable());
    item.SetStartEndDate(Now() + TimeSpan::FromSeconds(1), Now() + TimeSpan::FromSeconds(2));
    EXPECT_FALSE(item.IsAvailable());
    world.Simulate(1.0, 0.25);
    EXPECT_TRUE(item.IsAvailable());  // at the start
    world.Simulate(1.0, 0.25);
    EXPECT_TRUE(item.IsAvailable());  // at the end
    world.Step(0.25);
    EXPECT_FALSE(item.IsAvailable());
    // This overload judges the moment it is given, so the end date still counts as inside although
    // the clock now stands at 2.25 s.
    EXPECT_TRUE(item.IsAvailable(item.GetEndDate()));
    EXPECT_FALSE(item.IsSetUp);  // the host's flag
    EXPECT_NE(item.GetUpdateEvent(), nullptr);
}

TEST_F(SimpleTimeItemTest, TheJsonFormKeepsTheWindowAndTheFlag) {
    SimpleTimeItem item;
    item.SetStartDate(Local(2026, 1, 1));
    item.SetEndDate(Local(2026, 2, 1));
    item.IsSetUp = true;
    const std::string text = velmora::DataExtensions::SerializeObject(item);
    // The whole text is compared, so a changed key, key order or +07:00 offset fails here.
    EXPECT_EQ(text,
              R"({"_start":"2026-01-01T00:00:00+07:00","_end":"2026-02-01T00:00:00+07:00","IsSetUp":true})");
    SimpleTimeItem back = velmora::DataExtensions::DeserializeObject<SimpleTimeItem>(text);
    EXPECT_EQ(back.GetStartDate(), Local(2026, 1, 1));
    EXPECT_EQ(back.GetEndDate(), Local(2026, 2, 1));
    EXPECT_TRUE(back.IsSetUp);
}

}  // namespace
