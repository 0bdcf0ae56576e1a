/*
 * Checks the tinting of a whole UI tree and the sorting order of a panel. The colour tests
 * multiply or divide the colours of a root and its active descendants, channel by channel. The
 * sorting tests cover a setting that is applied twice, once inside the call and again by a
 * deferred switch a few frames later, so they need the schedule manager and step very short frames
 * to look between the two.
 */
#include "velmora/Core/UI/UIExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"

namespace {

using engine::Color;
using velmora::UIExtensions;

struct UIExtensionsTest : ::testing::Test {
    testsupport::TestWorld world;
    engine::Image* root = nullptr;
    engine::Text* child = nullptr;
    engine::Image* hidden = nullptr;

    void SetUp() override {
        engine::GameObject& r = engine::GameObject::Create("root");
        root = &r.AddComponent<engine::Image>();
        root->SetColor({0.5f, 0.4f, 0.2f, 1});
        child = &engine::GameObject::Create("child", &r).AddComponent<engine::Text>();
        child->SetColor({1, 1, 1, 0.8f});
        // A graphic under an inactive object, there to show that the colour walk passes it by.
        engine::GameObject& off = engine::GameObject::Create("off", &r);
        hidden = &off.AddComponent<engine::Image>();
        off.SetActive(false);
    }
};

TEST_F(UIExtensionsTest, MultiplyingByWhiteChangesNothingAndHalfAlphaHalvesEveryActiveAlpha) {
    UIExtensions::MulRootColor(*root, Color::White());
    EXPECT_EQ(root->GetColor(), (Color{0.5f, 0.4f, 0.2f, 1}));
    UIExtensions::MulRootColor(*root, {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(root->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.4f);
    EXPECT_FLOAT_EQ(hidden->GetColor().a, 1.0f);  // under an inactive object
    // Dividing by the same colour undoes the multiplication: 0.4 / 0.5 gives the child its 0.8
    // again.
    UIExtensions::DiviveRootColor(*root, {1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(root->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(child->GetColor().a, 0.8f);
}

TEST_F(UIExtensionsTest, DividingByAZeroComponentLeavesThatChannelUnchanged) {
    // Red and alpha are divided by 0 and stay as they are; green halves and blue doubles. The
    // child's blue becomes 1 / 0.5 = 2, so results are not clamped to 1.
    UIExtensions::DiviveRootColor(*root, {0, 2, 0.5f, 0});
    EXPECT_EQ(root->GetColor(), (Color{0.5f, 0.2f, 0.4f, 1}));
    EXPECT_EQ(child->GetColor(), (Color{1, 0.5f, 2, 0.8f}));
}

TEST_F(UIExtensionsTest, SetOrderInLayerAddsACanvasAndKeepsItsOverrideOnAfterTheDeferredSwitch) {
    // Created before the call under test, so that the deferred switch has a scheduler to run it.
    ScheduleManager::CreateAtStartup();
    engine::GameObject& panel = engine::GameObject::Create("panel");
    ASSERT_TRUE(UIExtensions::SetOrderInLayer(&panel, 7));
    engine::Canvas* canvas = panel.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 7);

    canvas->SetOverrideSorting(false);  // something resets it before the deferred switch
    // After one frame of half a millisecond the switch has not run yet; two more frames bring it.
    world.StepFrames(1, 0.0005);
    EXPECT_FALSE(canvas->OverrideSorting());
    world.StepFrames(2, 0.0005);
    EXPECT_TRUE(canvas->OverrideSorting());
    // The panel must end with the one canvas that was added, not a second one from the switch.
    EXPECT_EQ(panel.GetComponents<engine::Canvas>().size(), 1u);
}

TEST_F(UIExtensionsTest, SortingADestroyedCanvasIsRefusedAndOneDestroyedBeforeTheSwitchIsSkipped) {
    ScheduleManager::CreateAtStartup();
    engine::GameObject& gone = engine::GameObject::Create("gone");
    engine::Destroy(&gone);
    EXPECT_FALSE(UIExtensions::SetOrderInLayer(&gone, 3));
    EXPECT_EQ(gone.GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(UIExtensions::SetOrderInLayer(nullptr, 3));

    engine::GameObject& soon = engine::GameObject::Create("soon");
    // The call succeeds because the object is still alive; its destruction comes only afterwards,
    // while the switch is pending.
    EXPECT_TRUE(UIExtensions::SetOrderInLayer(&soon, 3));
    engine::Destroy(&soon);
    world.StepFrames(3, 0.001);  // the deferred switch finds no canvas and does nothing
    SUCCEED();
}

}  // namespace
