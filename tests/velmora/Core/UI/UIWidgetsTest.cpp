/*
 * Checks small UI components one at a time in a world whose frames are stepped by hand. Each test
 * makes its TestWorld first, builds plain objects, wires the component's public fields directly
 * and then reads the outcome from a transform, a graphic, a text or a list of calls. Layout, size
 * and progress following take effect during a frame, so those tests step the world before they
 * look, while tinting and text writing act inside the call. Where activation itself does the work,
 * the host object is made inactive first, so that fields and listeners are in place before it
 * wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/UI/CustomHorizontalLayout.h"
#include "velmora/Core/UI/Demo/DemoUIController.h"
#include "velmora/Core/UI/ImageFillAmountDependency.h"
#include "velmora/Core/UI/ObjectCycleController.h"
#include "velmora/Core/UI/ProgressAttachComponent.h"
#include "velmora/Core/UI/SetColorGroup.h"
#include "velmora/Core/UI/UITextValueController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The chosen side runs linearly from Bottom to Top with the fill: 100 + 0.5 * (300 - 100) = 200,
// and a fill of 1 gives Top, 300. The other side keeps the size set at the start, 50 wide or 80
// high.
TEST(ImageFillAmountDependency, TheFillAmountSetsTheChosenSide) {
    testsupport::TestWorld world;
    struct Case {
        velmora::ImageFillAmountDependency::DependencyType dependency;
        float fill;
        float width, height;
    };
    using D = velmora::ImageFillAmountDependency::DependencyType;
    const Case cases[] = {{D::Height, 0.5f, 50, 200}, {D::Width, 0.5f, 200, 80}, {D::Height, 1, 50, 300}};
    for (const Case& c : cases) {
        GameObject& g = GameObject::Create("bar");
        auto& rect = g.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({50, 80});
        auto& image = g.AddComponent<engine::Image>();
        image.SetFillAmount(c.fill);
        auto& dep = g.AddComponent<velmora::ImageFillAmountDependency>();
        dep.dependency = c.dependency;
        dep.Bottom = 100;
        dep.Top = 300;
        dep.ImageFillDependency = &image;
        dep.RectTarget = &rect;
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(rect.Size().x, c.width);
        EXPECT_FLOAT_EQ(rect.Size().y, c.height);
        // Destroyed at once, so that this bar takes no part in the frame stepped for the next
        // case.
        engine::DestroyImmediate(&g);
    }
}

// Three of the four children are active, so with a spacing of 2 they take x = -2, 0 and 2 in child
// order. The row itself stands at x = 10, and that offset does not enter the expected values. Only
// x is rewritten: the last child keeps its y of 3 and z of 5.
TEST(CustomHorizontalLayout, ActiveChildrenAreCentredOnZeroInChildOrder) {
    testsupport::TestWorld world;
    GameObject& row = GameObject::Create("row");
    row.GetTransform().SetPosition({10, 0, 0});
    auto& layout = row.AddComponent<velmora::CustomHorizontalLayout>();
    layout.spacing = 2;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 4; ++i) {
        kids.push_back(&GameObject::Create("kid" + std::to_string(i), &row));
        kids.back()->GetTransform().SetPosition({0, static_cast<float>(i), 5});
    }
    kids[1]->SetActive(false);
    // No slot of this row lies at 7, so a layout that counted or moved the inactive child would
    // show in the result.
    kids[1]->GetTransform().SetPosition({7, 7, 7});
    world.StepFrames(1);
    const float expected[] = {-2, 7, 0, 2};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(kids[i]->GetTransform().Position().x, expected[i]) << i;
    EXPECT_FLOAT_EQ(kids[3]->GetTransform().Position().y, 3);
    EXPECT_FLOAT_EQ(kids[3]->GetTransform().Position().z, 5);
    EXPECT_EQ(layout.objectsToArrange.size(), 3u);
    // Counting starts after the first frame, which has already filled objectsToArrange; arranging
    // an unchanged row again must not allocate.
    testsupport::AllocationCount count;
    world.StepFrames(1);
    EXPECT_EQ(count.Made(), 0);
}

TEST(SetColorGroup, TintsTheRecordedColoursAndPutsThemBack) {
    testsupport::TestWorld world;
    GameObject& root = GameObject::Create("panel");
    auto& own = root.AddComponent<engine::Image>();
    own.SetColor({1, 0.5f, 1, 0.8f});
    GameObject& ignored = GameObject::Create("ignored", &root);
    auto& skip = ignored.AddComponent<engine::Image>();
    ignored.AddComponent<velmora::SetColorGroupIgnoreTag>();
    GameObject& off = GameObject::Create("off", &root);
    auto& hidden = off.AddComponent<engine::Text>();
    off.SetActive(false);

    GameObject& host = GameObject::Create("tint");
    // Activation is what records the colours, so Root, Mul and the alpha switch have to be set
    // while the host is still inactive.
    host.SetActive(false);
    auto& group = host.AddComponent<velmora::SetColorGroup>();
    group.Root = &root;
    group.Mul = {0.5f, 0.5f, 0, 0.5f};
    group.SetApplyAlpha(true);
    host.SetActive(true);
    ASSERT_EQ(group.mColorMap.size(), 1u);  // the ignored and the inactive graphics are not recorded

    // Each channel becomes the recorded colour times Mul: 1 * 0.5 = 0.5, 0.5 * 0.5 = 0.25, 1 * 0 =
    // 0. Alpha takes part because it was switched on: 0.8 * 0.5 = 0.4.
    group.SetColors();
    EXPECT_FLOAT_EQ(own.GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(own.GetColor().g, 0.25f);
    EXPECT_FLOAT_EQ(own.GetColor().b, 0);
    EXPECT_FLOAT_EQ(own.GetColor().a, 0.4f);
    EXPECT_FLOAT_EQ(skip.GetColor().r, 1);
    EXPECT_FLOAT_EQ(hidden.GetColor().r, 1);
    // A colour given later is replaced: colours are recorded once.
    own.SetColor({0, 0, 0, 1});
    host.SetActive(false);  // disabled: colours back
    EXPECT_FLOAT_EQ(own.GetColor().r, 1);
    EXPECT_FLOAT_EQ(own.GetColor().a, 0.8f);
}

// The marker lies on the straight line between the two ends at the fill amount: a quarter of the
// way from the origin to (10, 20, 0) is (2.5, 5, 0). After Swap the same quarter is measured from
// the other end, which gives (7.5, 15, 0).
TEST(ProgressAttachComponent, FollowsTheFillAfterTheUpdates) {
    testsupport::TestWorld world;
    GameObject& a = GameObject::Create("from");
    GameObject& b = GameObject::Create("to");
    b.GetTransform().SetPosition({10, 20, 0});
    GameObject& marker = GameObject::Create("marker");
    auto& image = GameObject::Create("bar").AddComponent<engine::Image>();
    auto& attach = GameObject::Create("attach").AddComponent<ProgressAttachComponent>();
    attach.from = &a;
    attach.to = &b;
    attach.image = &image;
    attach.objectAttach = &marker;
    image.SetFillAmount(0.25f);
    world.StepFrames(1);
    EXPECT_EQ(marker.GetTransform().Position(), (Vector3{2.5f, 5, 0}));
    attach.Swap();
    world.StepFrames(1);
    EXPECT_EQ(marker.GetTransform().Position(), (Vector3{7.5f, 15, 0}));
}

TEST(ObjectCycleController, RaisesEveryLifeMoment) {
    testsupport::TestWorld world;
    GameObject& g = GameObject::Create("cycle");
    // Inactive while the component is added, otherwise awake and enable would be over before a
    // listener could hear them.
    g.SetActive(false);
    auto& cycle = g.AddComponent<velmora::ObjectCycleController>();
    std::vector<std::string> seen;
    cycle.EventAwake.AddListener([&] { seen.push_back("awake"); });
    cycle.EventStart.AddListener([&] { seen.push_back("start"); });
    cycle.EventOnEnable.AddListener([&] { seen.push_back("enable"); });
    cycle.EventOndisable.AddListener([&] { seen.push_back("disable"); });
    cycle.EventOnDestroy.AddListener([&] { seen.push_back("destroy"); });
    g.SetActive(true);
    // Start is raised in the first frame after activation, so without this step the list would
    // lack it.
    world.StepFrames(1);
    engine::DestroyImmediate(&g);
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "enable", "start", "disable", "destroy"}));
}

TEST(UITextValueController, WritesHeadValueTail) {
    testsupport::TestWorld world;
    GameObject& g = GameObject::Create("value");
    auto& text = g.AddComponent<engine::Text>();
    auto& value = g.AddComponent<UITextValueController>();
    value.UpdateText(-12);
    EXPECT_EQ(text.GetText(), "");  // no text set: nothing written
    value.Text = &text;
    value.UpdateText(-12);
    EXPECT_EQ(text.GetText(), "-12");
    value.Head = "x";
    value.Tail = " coins";
    value.UpdateText("5");
    EXPECT_EQ(text.GetText(), "x5 coins");
}

TEST(DemoUIController, RemovesItsObject) {
    testsupport::TestWorld world;
    // The handle turns false once its object is destroyed, which lets the test ask about the
    // object without touching freed memory.
    engine::Handle<GameObject> demo(&GameObject::Create("demo"));
    demo->AddComponent<velmora::DemoUIController>();
    world.StepFrames(1);
    EXPECT_FALSE(demo);
}

}  // namespace
