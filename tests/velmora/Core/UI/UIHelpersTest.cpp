/*
 * Covers the small UI helpers: canvas ordering and hiding, canvas groups, scrolling between items,
 * and the manager that stacks a UI camera on the main camera. Each test makes its own world and
 * objects. Components that act on activation are added to an inactive object, given their values
 * and only then switched on, since activation is the moment they read them.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/UI/AutoRegiesterCameraToCanvas.h"
#include "velmora/Core/UI/CanvasExtensions.h"
#include "velmora/Core/UI/CanvasGroup/CanvasGroupExtensions.h"
#include "velmora/Core/UI/GameUIManager.h"
#include "velmora/Core/UI/ScrollRectExtensions.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::RenderMode;
using velmora::CanvasExtensions;

// Each canvas sits on a new object without a parent, so only the three values given here decide
// how it compares with another.
Canvas& MakeCanvas(RenderMode mode, int order, float distance = 100) {
    auto& c = GameObject::Create("canvas").AddComponent<Canvas>();
    c.SetRenderMode(mode);
    c.SetSortingOrder(order);
    c.SetPlaneDistance(distance);
    return c;
}

TEST(CanvasExtensions, IsFrontOfByModeThenOrderThenDistance) {
    testsupport::TestWorld world;
    // Its order of -5 is far below the world canvas's 50, so it can only win by its mode.
    Canvas& overlay = MakeCanvas(RenderMode::ScreenSpaceOverlay, -5);
    Canvas& worldSpace = MakeCanvas(RenderMode::WorldSpace, 50);
    Canvas& near = MakeCanvas(RenderMode::ScreenSpaceCamera, 1, 10);
    Canvas& far = MakeCanvas(RenderMode::ScreenSpaceCamera, 1, 20);
    // Order 2 beats order 1 although this canvas is the farthest of the camera ones, at 90:
    // distance counts only between equal orders.
    Canvas& high = MakeCanvas(RenderMode::ScreenSpaceCamera, 2, 90);
    Canvas& twin = MakeCanvas(RenderMode::ScreenSpaceCamera, 1, 10);
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(overlay, overlay));
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(overlay, worldSpace));
    EXPECT_FALSE(CanvasExtensions::IsFrontOf(worldSpace, overlay));
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(high, near));
    EXPECT_FALSE(CanvasExtensions::IsFrontOf(near, high));
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(near, far));
    EXPECT_FALSE(CanvasExtensions::IsFrontOf(far, near));
    // Full ties answer true both ways, as does a canvas compared with itself. The relation means
    // "not behind", so it does not meet the strict ordering that std::sort requires.
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(near, twin));
    EXPECT_TRUE(CanvasExtensions::IsFrontOf(twin, near));
}

TEST(CanvasExtensions, SetOverlayCanvasSwitchesOffThoseBehindAndResetBringsThemBack) {
    testsupport::TestWorld world;
    Canvas& popup = MakeCanvas(RenderMode::ScreenSpaceOverlay, 10);
    Canvas& hud = MakeCanvas(RenderMode::ScreenSpaceOverlay, 0);
    Canvas& top = MakeCanvas(RenderMode::ScreenSpaceOverlay, 20);
    Canvas& gone = MakeCanvas(RenderMode::WorldSpace, 0);
    // The popup counts as in front of itself, so it is switched off and returned along with those
    // behind it. The canvas with order 20 is in front and stays on.
    auto kept = CanvasExtensions::SetOverlayCanvas(popup);
    EXPECT_EQ(kept.size(), 3u);  // the popup itself, the HUD and the world canvas
    EXPECT_FALSE(popup.IsEnabled());
    EXPECT_FALSE(hud.IsEnabled());
    EXPECT_TRUE(top.IsEnabled());
    // One of the returned canvases dies before the reset, which has to pass over it and still
    // bring back the others.
    engine::DestroyImmediate(&gone.GetGameObject());
    CanvasExtensions::ResetOverlayCanvases(kept);
    EXPECT_TRUE(popup.IsEnabled());
    EXPECT_TRUE(hud.IsEnabled());
}

TEST(CanvasGroupExtensions, ShowAndHide) {
    testsupport::TestWorld world;
    auto& group = GameObject::Create("group").AddComponent<engine::CanvasGroup>();
    velmora::CanvasGroupExtensions::Hide(group);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    velmora::CanvasGroupExtensions::Show(group, 0.3f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    // Alpha is already 1 when Show returns; no frame has been stepped since the call.
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
}

TEST(ScrollRectExtensions, ScrollsByTheNormalisedDistanceBetweenTwoItems) {
    testsupport::TestWorld world;
    GameObject& view = GameObject::Create("view");
    view.AddComponent<engine::RectTransform>().SetSizeDelta({300, 400});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& list = GameObject::Create("content", &view);
    auto& content = list.AddComponent<engine::RectTransform>();
    // Content of 1400 in a view of 400 leaves 1000 units to scroll, the length that a normalised
    // position of 0 to 1 stands for.
    content.SetSizeDelta({300, 1400});
    scroll.SetContent(&content);
    // Items share one size and one parent, so the difference of their anchored positions is the
    // distance between them.
    auto item = [&](float y) -> engine::RectTransform& {
        auto& r = GameObject::Create("item", &list).AddComponent<engine::RectTransform>();
        r.SetSizeDelta({300, 100});
        r.SetAnchoredPosition({0, y});
        return r;
    };
    engine::RectTransform& child = item(-100);
    engine::RectTransform& match = item(150);
    scroll.SetVerticalNormalizedPosition(1);
    // The items lie 150 - (-100) = 250 apart, a quarter of the range, so the position goes from 1
    // to 0.75.
    velmora::ScrollRectExtensions::ScrollToMatchVertical(scroll, child, match);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);  // lowered by 250 / 1000
    // A viewport as tall as the content: nothing to scroll.
    content.SetSizeDelta({300, 400});
    // The scrollable length is now 1400 less 1000, equal to the view, so the divisor would be 0;
    // the position has to stay as it was instead of becoming infinite or not a number.
    velmora::ScrollRectExtensions::ScrollToMatchVertical(scroll, child, match);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);
}

TEST(GameUIManager, StacksTheUICameraOnWhateverCameraIsMain) {
    testsupport::TestWorld world;
    GameObject& uiObject = GameObject::Create("ui camera");
    auto& ui = uiObject.AddComponent<engine::Camera>();
    GameObject& host = GameObject::Create("manager");
    // Inactive while the UI camera is assigned, so the manager already has it when it wakes.
    host.SetActive(false);
    auto& manager = host.AddComponent<velmora::UI::GameUIManager>();
    manager.SetUICamera(&ui);
    host.SetActive(true);
    ASSERT_EQ(velmora::UI::GameUIManager::Ins(), &manager);

    GameObject& first = GameObject::Create("main");
    first.SetTag("MainCamera");
    auto& main = first.AddComponent<engine::Camera>();
    // Two frames, so that the size check also shows that the second one did not stack the camera
    // again.
    world.StepFrames(2);
    ASSERT_EQ(main.Stack().size(), 1u);
    EXPECT_EQ(main.Stack()[0].Get(), &ui);

    // A scene change brings a new main camera: it gets the UI camera within a frame.
    engine::DestroyImmediate(&first);
    GameObject& second = GameObject::Create("main 2");
    second.SetTag("MainCamera");
    auto& next = second.AddComponent<engine::Camera>();
    world.StepFrames(1);
    EXPECT_TRUE(next.StackContains(&ui));

    // The UI camera itself as main is never stacked on itself.
    engine::DestroyImmediate(&second);
    uiObject.SetTag("MainCamera");
    world.StepFrames(1);
    EXPECT_TRUE(ui.Stack().empty());

    auto& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    GameObject& reg = GameObject::Create("register");
    reg.SetActive(false);
    reg.AddComponent<AutoRegiesterCameraToCanvas>().targetCanvas = &canvas;
    reg.SetActive(true);
    // The canvas gets the manager's UI camera as soon as the object is activated, with no frame
    // stepped.
    EXPECT_EQ(canvas.WorldCamera(), &ui);
}

// Registering asks for the manager, which creates one when there is none. That new manager was
// given no UI camera, so the canvas is left with null.
TEST(GameUIManager, ACanvasRegisteredWithoutAManagerGetsNoCamera) {
    testsupport::TestWorld world;
    auto& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    GameObject& reg = GameObject::Create("register");
    reg.SetActive(false);
    reg.AddComponent<AutoRegiesterCameraToCanvas>().targetCanvas = &canvas;
    reg.SetActive(true);
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
    EXPECT_NE(velmora::UI::GameUIManager::Ins(), nullptr);  // made on the way
}

}  // namespace
