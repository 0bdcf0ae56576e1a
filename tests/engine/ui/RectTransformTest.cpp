/*
 * Checks how anchors, pivot, size delta and anchored position become a screen rectangle, and how
 * that rectangle reaches images, button taps and templates. Most tests build objects under a 1000
 * by 2000 screen, step the world so that the layout runs, then compare rectangles worked out by
 * hand. The y axis points up, and a rectangle's x and y are its lower left corner. A child is laid
 * out within its parent's rectangle, and a root within the screen.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct RectTransformTest : ::testing::Test {
    testsupport::TestWorld world;
    void SetUp() override { Screen::SetResolution(1000, 2000); }
    // The screen settings are static and would outlast the fixture, so a default profile is put
    // back for later tests.
    void TearDown() override { Screen::SetProfile(ScreenProfile{}); }
};

// The label is added to each failure message, which tells the table's cases apart.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionGiveTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // The size is the span between the anchors plus the size delta, and the pivot sits at the
    // anchor point plus the position. With the margin, the width is 1000 - 20 = 980 and the
    // centred pivot leaves 10 on each side. For the top-left case the pivot lands at y = 2000 - 10
    // = 1990, and since it is the top edge, the bottom is 1990 - 100 = 1890.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 975, 100, 50}},
        {"stretched over the screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 980, 1960}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {200, 100},
         {10, -10},
         {10, 1890, 200, 100}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {0, 0, 1000, 150}},
    };
    for (const Case& c : cases) {
        GameObject& g = GameObject::Create(c.what);
        auto& r = g.AddComponent<RectTransform>();
        r.SetAnchorMin(c.anchorMin);
        r.SetAnchorMax(c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.position);
        world.StepFrames(1);
        ExpectRect(r.Rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
        DestroyImmediate(&g);
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentAndElementsGetTheRectangle) {
    GameObject& panel = GameObject::Create("panel");
    auto& pr = panel.AddComponent<RectTransform>();
    pr.SetSizeDelta({400, 400});
    GameObject& child = GameObject::Create("button", &panel);
    auto& cr = child.AddComponent<RectTransform>();
    // The child spans the panel's bottom edge. The panel is centred at (500, 1000), so its corner
    // is (300, 800); the child takes its full width of 400 + 0 and rises 100 from there.
    cr.SetAnchorMin({0, 0});
    cr.SetAnchorMax({1, 0});
    cr.SetPivot({0.5f, 0});
    cr.SetSizeDelta({0, 100});
    auto& image = child.AddComponent<Image>();
    world.StepFrames(1);
    ExpectRect(cr.Rect(), 300, 800, 400, 100);
    EXPECT_EQ(image.ScreenRect(), cr.Rect());
    // Moving the parent's transform moves both: the anchored position is the local position.
    panel.GetTransform().SetLocalPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(pr.AnchoredPosition().x, 100);
    // The image's rectangle is written by the layout, so a frame must pass before it shows the
    // move from x = 300 to 400.
    world.StepFrames(1);
    ExpectRect(image.ScreenRect(), 400, 800, 400, 100);
}

TEST_F(RectTransformTest, TheTopEdgeMovesAloneAndSizesCanBeSet) {
    GameObject& g = GameObject::Create("background");
    auto& r = g.AddComponent<RectTransform>();
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetSizeDelta({0, 0});
    // The top edge goes to 2000 - 120 = 1880 while the bottom stays at 0. Raising the bottom by 50
    // afterwards leaves 1880 - 50 = 1830 of height. Calculate gives both results without a frame.
    r.SetTop(-120);
    ExpectRect(r.Calculate(), 0, 0, 1000, 1880);
    EXPECT_FLOAT_EQ(r.OffsetMin().y, 0);
    EXPECT_FLOAT_EQ(r.OffsetMax().y, -120);
    r.SetOffsetMin({0, 50});
    ExpectRect(r.Calculate(), 0, 50, 1000, 1830);

    GameObject& bar = GameObject::Create("bar");
    auto& b = bar.AddComponent<RectTransform>();
    b.SetSizeDelta({50, 80});
    // The default anchors meet in the centre, so the height grows evenly around y = 1000 and the
    // bottom goes to 1000 - 100 = 900.
    b.SetSize({50, 200});
    EXPECT_FLOAT_EQ(b.Size().x, 50);
    EXPECT_FLOAT_EQ(b.Size().y, 200);
    EXPECT_FLOAT_EQ(b.Rect().y, 900);
}

TEST_F(RectTransformTest, ATapLandsOnTheButtonTheLayoutPutsUnderIt) {
    GameObject& left = GameObject::Create("left");
    auto& lr = left.AddComponent<RectTransform>();
    lr.SetSizeDelta({200, 200});
    lr.SetAnchoredPosition({-300, 0});
    auto& leftButton = left.AddComponent<Button>();
    GameObject& right = GameObject::Create("right");
    auto& rr = right.AddComponent<RectTransform>();
    rr.SetSizeDelta({200, 200});
    rr.SetAnchoredPosition({300, 0});
    auto& rightButton = right.AddComponent<Button>();
    int leftClicks = 0, rightClicks = 0;
    leftButton.OnClick().Add([&] { ++leftClicks; });
    rightButton.OnClick().Add([&] { ++rightClicks; });
    world.StepFrames(1);

    // The left button's centre is 500 - 300 = 200, so it covers x from 100 to 300 and y from 900
    // to 1100.
    const Vector2 tap{200, 1000};  // inside the left button as laid out
    // Press and release fall in different frames, and the frames after the release let the click
    // be delivered before the counts are read.
    auto touch = [&](Vector2 at) {
        TouchFeed::Begin(0, at);
        world.StepFrames(1);
        TouchFeed::End(0);
        world.StepFrames(2);
    };
    touch(tap);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    // The layout moves the left button away (its data changed in Update); the next tap there hits
    // nothing, though no code touched the button's screen rectangle itself.
    lr.SetAnchoredPosition({300, 400});
    // The left button now covers x from 700 to 900 and y from 1300 to 1500, clear of both this
    // point and the right button, so the last tap can only reach the right one.
    touch(tap);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    touch({800, 1000});
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(RectTransformTest, RectanglesAreAuthoredInTemplates) {
    // These names are the "type" strings the JSON below refers to, so they are registered before
    // it is read.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    auto t = TemplateFiles::Read(R"({"template": "Hud", "root": {
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
        "children": [{"name": "Bar", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "sizeDelta": [-40, 120], "anchoredPosition": [0, -10]}},
          {"type": "Image"}]}]}})",
                                 "hud.json");
    GameObject& hud = Instantiate(t);
    world.StepFrames(1);
    // The bar is 1000 - 40 = 960 wide, which leaves 20 on each side. Its top is 2000 - 10 = 1990,
    // so its bottom is 1990 - 120 = 1870.
    ExpectRect(hud.FindChild("Bar")->GetComponent<Image>()->ScreenRect(), 20, 1870, 960, 120);
    // A pivot needs two numbers. The error must name the field, so that whoever wrote the template
    // can find it.
    try {
        TemplateFiles::Read(R"({"template": "Bad", "root": {"components": [{"type": "RectTransform",
            "fields": {"pivot": [0.5]}}]}})",
                            "bad-hud.json");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("pivot"), std::string::npos) << e.what();
    }
    // The library is shared static state, so it is emptied before the next test.
    TemplateLibrary::Clear();
}

TEST_F(RectTransformTest, AWarmLayoutPassAllocatesNothing) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<RectTransform>();
    for (int i = 0; i < 20; ++i) {
        GameObject& c = GameObject::Create("item", &root);
        c.AddComponent<RectTransform>();
        c.AddComponent<Image>();
    }
    // The first frames may allocate while buffers grow; counting starts only after them. LayoutNow
    // is then called directly, which keeps the rest of a frame's work out of the count.
    world.StepFrames(3);
    testsupport::AllocationCount count;
    RectTransform::LayoutNow();
    EXPECT_EQ(count.Made(), 0);
}

}  // namespace
}  // namespace engine
