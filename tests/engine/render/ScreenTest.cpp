/*
 * Pins down the one screen description that the whole process shares through static calls: size,
 * DPI and safe area. That state outlives a test, so the fixture puts the default profile back
 * around each one, and expected values such as 1080 x 1920 lean on it. The tests go through whole
 * profiles, single setters and refused values.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"

using engine::Rect;
using engine::Screen;
using engine::ScreenProfile;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Resets before as well as after, so a test neither inherits a profile set earlier in the
    // process nor leaves its own behind.
    void SetUp() override { Screen::SetProfile(ScreenProfile{}); }
    void TearDown() override { Screen::SetProfile(ScreenProfile{}); }
};

TEST_F(ScreenTest, TheDefaultIsAPhoneWithTheWholeScreenSafe) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
}

TEST_F(ScreenTest, AProfileSetsEverythingAtOnce) {
    Screen::SetProfile({1536, 2048, 320.0f, Rect(0, 100, 1536, 1900)});
    EXPECT_EQ(Screen::Width(), 1536);
    EXPECT_EQ(Screen::Height(), 2048);
    EXPECT_EQ(Screen::Dpi(), 320.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1536, 1900));
    // The second profile has to replace the first completely: a safe area left over from it would
    // be 1536 wide on a screen of 800.
    Screen::SetProfile({800, 600, 0.0f, {}});
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 800, 600)) << "no safe area given: the full screen";
    EXPECT_EQ(Screen::Dpi(), 0.0f);
}

TEST_F(ScreenTest, ANewResolutionResetsTheSafeArea) {
    // This area fits the default screen (80 + 1760 = 1840, under 1920) and differs from the full
    // one, so the reset below is visible.
    Screen::SetSafeArea(Rect(0, 80, 1080, 1760));
    Screen::SetResolution(1920, 1080);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::Dpi(), 420.0f) << "the DPI is left alone";
}

TEST_F(ScreenTest, AReportedDpiIsKeptAsGivenEvenWhenNotPositive) {
    Screen::SetDpi(-5.0f);
    EXPECT_EQ(Screen::Dpi(), -5.0f);
}

TEST_F(ScreenTest, RefusedValuesThrowAndChangeNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string Name;
        // A plain function pointer takes only lambdas without captures, which is why the cases
        // spell out numeric_limits instead of using the locals above.
        void (*Call)();
    };
    const std::vector<Case> cases = {
        {"zero width", [] { Screen::SetResolution(0, 100); }},
        {"negative height", [] { Screen::SetResolution(100, -1); }},
        {"profile of zero height",
         [] {
             Screen::SetProfile({100, 0, 100.0f, {}});
         }},
        {"infinite dpi", [] { Screen::SetDpi(std::numeric_limits<float>::infinity()); }},
        {"nan dpi in a profile",
         [] {
             Screen::SetProfile({100, 100, std::numeric_limits<float>::quiet_NaN(), {}});
         }},
        {"safe area past the right edge", [] { Screen::SetSafeArea(Rect(10, 0, 1080, 1920)); }},
        {"safe area below the screen", [] { Screen::SetSafeArea(Rect(0, -1, 100, 100)); }},
        {"safe area of negative size", [] { Screen::SetSafeArea(Rect(50, 50, -10, 10)); }},
        {"safe area outside a profile's screen",
         [] {
             // The area is measured against the profile's own width of 100. Against the current
             // width of 1080 it would have fitted.
             Screen::SetProfile({100, 100, 1.0f, Rect(0, 0, 101, 100)});
         }},
    };
    // There is no reset between cases: each one relies on the refused call before it having
    // changed nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.Call(), engine::ArgumentOutOfRangeError);
        EXPECT_EQ(Screen::Width(), 1080);
        EXPECT_EQ(Screen::Height(), 1920);
        EXPECT_EQ(Screen::Dpi(), 420.0f);
        EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    }
    // Comparisons with NaN are false, so a bare "right edge beyond the width" test would let it
    // through.
    EXPECT_THROW(Screen::SetSafeArea(Rect(0, 0, nan, 10)), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Screen::SetSafeArea(Rect(0, 0, inf, 10)), engine::ArgumentOutOfRangeError);
}

}  // namespace
