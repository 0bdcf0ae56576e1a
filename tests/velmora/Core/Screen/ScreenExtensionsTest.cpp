/*
 * Sets a screen size, DPI and device type on the engine's global state, then reads them back
 * through ScreenExtensions as tablet and mobile decisions, unit conversions and safe-area edges.
 * The fixture restores that state after each test, because it would otherwise carry over into the
 * next one.
 */
#include "velmora/Core/Screen/ScreenExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Screen.h"

namespace {

using velmora::ScreenExtensions;

class ScreenExtensionsTest : public ::testing::Test {
protected:
    // The last test reads 1080 x 1920 without setting it, so it depends on the default profile
    // being put back here.
    void TearDown() override {
        engine::Screen::SetProfile(engine::ScreenProfile{});
        engine::SystemInfo::SetDeviceType(engine::DeviceType::Handheld);
    }
    static void UseScreen(int width, int height, float dpi) {
        engine::Screen::SetResolution(width, height);
        engine::Screen::SetDpi(dpi);
    }
};

TEST_F(ScreenExtensionsTest, IsTabletComparesTheDiagonalInInches) {
    struct Case {
        int Width, Height;
        float Dpi;
        bool Expected;
    };
    // The diagonal in pixels divided by the DPI is compared with 6.5 inches, and the limit itself
    // counts as a tablet. 1536 x 2048 has a diagonal of 2560, and 2560 / 320 = 8. 624 x 832 has
    // 1040, which gives 6.5 at 160 DPI but about 6.46 at 161.
    for (const Case& c : {
             Case{1536, 2048, 320, true},     // 8 inches
             Case{1080, 2400, 420, false},    // about 6.27 inches
             Case{624, 832, 160, true},       // exactly 6.5 inches
             Case{624, 832, 161, false},      // just under
             Case{1080, 1920, 0, true},       // no DPI reported: read at 160, about 13.8 inches
             Case{40000, 40000, 420, false},  // the int sum of squares wraps negative
         }) {
        UseScreen(c.Width, c.Height, c.Dpi);
        EXPECT_EQ(ScreenExtensions::IsTablet(), c.Expected) << c.Width << "x" << c.Height << " @" << c.Dpi;
    }
}

TEST_F(ScreenExtensionsTest, IsMobileNeedsAHandheldThatIsNoTablet) {
    struct Case {
        engine::DeviceType Type;
        int Width, Height;
        bool Expected;
    };
    for (const Case& c : {Case{engine::DeviceType::Handheld, 1080, 2400, true},
                          Case{engine::DeviceType::Handheld, 1536, 2048, false},
                          Case{engine::DeviceType::Desktop, 1080, 2400, false}}) {
        engine::SystemInfo::SetDeviceType(c.Type);
        // Only the 1536-wide case gets 320 DPI, which makes it an 8 inch tablet. The other size
        // stays near 6.27 inches, so the desktop case fails on its device type alone.
        UseScreen(c.Width, c.Height, c.Width == 1536 ? 320.0f : 420.0f);
        EXPECT_EQ(ScreenExtensions::IsMobile(), c.Expected) << c.Width << "x" << c.Height;
    }
}

TEST_F(ScreenExtensionsTest, ConversionsUseTheReportedDpi) {
    UseScreen(1080, 1920, 320);
    EXPECT_FLOAT_EQ(ScreenExtensions::DPI(), 320.0f);
    // One dp is one pixel at 160 DPI, so at 320 the factor is 2 and 10 dp become 20 pixels. Inches
    // use the DPI directly: 640 / 320 = 2.
    EXPECT_FLOAT_EQ(ScreenExtensions::DpToPixel(10), 20.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::PixelToDp(20), 10.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::PixelToInch(640), 2.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::InchToPixel(2), 640.0f);
}

TEST_F(ScreenExtensionsTest, ADpiOfZeroOrLessIsReadAs160) {
    // Without the fallback, a DPI of 0 would make the conversions divide by zero and a negative
    // one would flip their sign.
    for (float dpi : {0.0f, -5.0f}) {
        UseScreen(1080, 1920, dpi);
        EXPECT_FLOAT_EQ(ScreenExtensions::DPI(), 160.0f) << dpi;
        EXPECT_FLOAT_EQ(ScreenExtensions::DpToPixel(1), 1.0f) << dpi;
        EXPECT_FLOAT_EQ(ScreenExtensions::PixelToDp(1), 1.0f) << dpi;
        EXPECT_FLOAT_EQ(ScreenExtensions::PixelToInch(320), 2.0f) << dpi;
    }
}

TEST_F(ScreenExtensionsTest, SizeAndSafeAreaAreReadFreshOnEveryCall) {
    EXPECT_FLOAT_EQ(ScreenExtensions::Width(), 1080.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::Height(), 1920.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::WidthHeightPercent(), 0.5625f);
    EXPECT_FLOAT_EQ(ScreenExtensions::SafeArea::YMax(), 1920.0f);

    // The size changes in the middle of the test, so a value cached by the reads above would still
    // show 1920 and 0.5625 here.
    engine::Screen::SetResolution(1080, 2400);
    engine::Screen::SetSafeArea(engine::Rect(0, 100, 1080, 2200));
    EXPECT_FLOAT_EQ(ScreenExtensions::Height(), 2400.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::WidthHeightPercent(), 0.45f);
    EXPECT_FLOAT_EQ(ScreenExtensions::SafeArea::SafeWidth(), 1080.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::SafeArea::SafeHeight(), 2200.0f);
    EXPECT_FLOAT_EQ(ScreenExtensions::SafeArea::YMin(), 100.0f);
    // The upper edge is the lower edge plus the height, 100 + 2200 = 2300, and not the screen
    // height of 2400.
    EXPECT_FLOAT_EQ(ScreenExtensions::SafeArea::YMax(), 2300.0f);
}

}  // namespace
