/*
 * Checks how ScrollRect turns a normalised vertical position into the content's anchored position,
 * where 1 shows the top and 0 the bottom. It covers values out of range, NaN and content too short
 * to scroll.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

TEST(ScrollRect, TheNormalisedPositionPlacesTheContentWithinTheViewport) {
    testsupport::TestWorld world;
    GameObject& view = GameObject::Create("view");
    auto& viewport = view.AddComponent<RectTransform>();
    viewport.SetSizeDelta({300, 400});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& list = GameObject::Create("content", &view);
    auto& content = list.AddComponent<RectTransform>();
    content.SetSizeDelta({300, 1400});
    scroll.SetContent(&content);
    // No viewport was set, so the RectTransform on the same object serves.
    EXPECT_EQ(scroll.Viewport(), &viewport);

    // The content overflows by 1400 - 400 = 1000, and y is (1 - position) * 1000: 0.25 gives 750.
    // Values outside 0 to 1 are clamped first.
    const struct {
        float set, kept, y;
    } cases[] = {{1, 1, 0}, {0, 0, 1000}, {0.25f, 0.25f, 750}, {2, 1, 0}, {-1, 0, 1000}};
    for (const auto& c : cases) {
        scroll.SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, c.y) << c.set;
    }
    scroll.SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);

    // Content no taller than the viewport: nothing to scroll, the content stays put.
    content.SetSizeDelta({300, 200});
    content.SetAnchoredPosition({0, 5});
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 5);
}

}  // namespace
}  // namespace engine
