/*
 * Checks that Haptics records a pattern in Played() only if it is enabled at the time of the call,
 * and that a new TestWorld resets that state.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestWorld.h"

namespace {
using engine::HapticPattern;
using engine::Haptics;

TEST(HapticsTest, PatternsAreFeltOnlyWhileEnabled) {
    testsupport::TestWorld world;
    Haptics& h = Haptics::Current();
    EXPECT_TRUE(h.IsEnabled());
    h.PlayMedium();
    h.SetEnabled(false);
    // Calls made while disabled are dropped, not queued, so the list below holds three patterns,
    // not five.
    h.PlaySuccess();
    h.Vibrate();
    h.SetEnabled(true);
    h.PlaySuccess();
    h.Vibrate();
    EXPECT_EQ(h.Played(), (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::Success,
                                                      HapticPattern::Vibrate}));
}

TEST(HapticsTest, ANewWorldStartsEnabledWithNothingPlayed) {
    {
        testsupport::TestWorld world;
        Haptics::Current().SetEnabled(false);
        Haptics::Current().Vibrate();
    }
    testsupport::TestWorld world;
    EXPECT_TRUE(Haptics::Current().IsEnabled());
    EXPECT_TRUE(Haptics::Current().Played().empty());
}

}  // namespace
