/*
 * Checks the scale factor that a canvas scaler derives from the screen and its reference
 * resolution, and that its setters turn down unusable values. Both tests run inside a test world
 * and read the results back through the getters.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, TheWidthOrHeightMatchBlendsTheTwoRatiosInLogSpace) {
    testsupport::TestWorld world;
    auto& scaler = GameObject::Create("canvas").AddComponent<CanvasScaler>();
    EXPECT_DOUBLE_EQ(scaler.CurrentScaleFactor(), 1.0);
    scaler.SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({540, 3840});  // the 1080 x 1920 screen: width x2, height x0.5
    struct Case {
        float match;
        double scale;
    };
    // The expected scale is 2^(1-m) * 0.5^m, that is 2^(1-2m): a match of 0.25 gives 2^0.5, and
    // 0.5 gives 1. Matches outside 0 to 1 act like the nearer end, so -3 gives 2 and 7 gives 0.5.
    const Case cases[] = {{0, 2}, {1, 0.5}, {0.5f, 1}, {0.25f, std::sqrt(2.0)}, {-3, 2}, {7, 0.5}};
    Screen::SetProfile(ScreenProfile{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.CurrentScaleFactor(), c.scale, 1e-12);
    }
}

TEST(CanvasScalerTest, BadSettingsAreRefused) {
    testsupport::TestWorld world;
    auto& scaler = GameObject::Create("canvas").AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(0.5f);
    LogCapture log;
    scaler.SetReferenceResolution({0, 600});
    scaler.SetReferenceResolution({Mathf::Infinity, 600});
    scaler.SetMatchWidthOrHeight(std::nanf(""));
    scaler.SetScaleFactor(Mathf::Infinity);
    // One error per refused call, and the values from before those calls survive.
    EXPECT_EQ(log.Count(LogKind::Error), 4u);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1.0f);
    EXPECT_EQ(scaler.ReferenceResolution(), (Vector2{800, 600}));
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.5f);
}

}  // namespace
}  // namespace engine
