/*
 * Checks the values an Image keeps: its fill amount, its screen rectangle when resized to the
 * sprite, and its default colour and raycast flag.
 */
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class UIImageTest : public ::testing::Test {
protected:
    World world;
    Image& image = GameObject::Create("img").AddComponent<Image>();
};

TEST_F(UIImageTest, FillAmountIsKeptWithinZeroAndOne) {
    EXPECT_EQ(image.FillAmount(), 1);
    struct Case {
        float set;
        float kept;
    };
    // The order matters: NaN is ignored, so the last case expects the 0.25 set just before it.
    for (Case c : {Case{0.8f, 0.8f}, Case{1.5f, 1}, Case{-0.2f, 0}, Case{0.25f, 0.25f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.25f}}) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.kept) << c.set;
    }
}

TEST_F(UIImageTest, NativeSizeTakesTheSpritesSizeAroundTheSameCentre) {
    image.SetScreenRect(Rect(100, 200, 50, 80));
    image.SetNativeSize();  // no sprite: unchanged
    EXPECT_EQ(image.ScreenRect(), Rect(100, 200, 50, 80));
    image.SetSprite(Sprite::Create("bow", 30, 20));
    image.SetNativeSize();
    // The old centre is (100 + 25, 200 + 40) = (125, 240). Half of the sprite's 30 by 20 taken
    // from it gives the corner (110, 230).
    EXPECT_EQ(image.ScreenRect(), Rect(110, 230, 30, 20));
    EXPECT_EQ(image.GetSprite()->Name(), "bow");
}

TEST_F(UIImageTest, AnImageIsAnOpaqueWhiteRaycastTargetUntilToldOtherwise) {
    EXPECT_EQ(image.GetColor(), Color::White());
    EXPECT_TRUE(image.RaycastTarget());
    // The alpha is stored along with the colour.
    image.SetColor(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image.GetColor(), Color(1, 0, 0, 0.5f));
}

}  // namespace
