/*
 * Checks components that fit a scale, a position or a canvas match to the screen's width divided
 * by its height. Each one evaluates when it is enabled and again when the screen size changes; the
 * scale tests also cover the moment a banner displays, whose height is taken off the screen.
 * Tables blend linearly between sorted entries and hold their end values, and the position curve
 * is clamped to 0..1. The fixture builds a component on an inactive holder, so a test configures
 * it first and then calls Activate. Most expected numbers come from the default 1080 x 1920
 * screen, a ratio of 0.5625.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/Adaptive/SimpleAdaptiveLocalScaleController.h"
#include "velmora/Core/UI/Adaptive/SimpleCanvasAdaptiveScaler.h"
#include "velmora/Core/UI/Adaptive/SimpleLocalPositionAdaptiveController.h"
#include "velmora/Core/UI/Adaptive/SimpleRectArchonPositionAdaptiveController.h"
#include "velmora/Core/UI/UIKitTypes.h"
#include "velmora/_Game/Ads/Ads.h"

namespace velmora {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The screen as App reports a change of it: a new size, then the size-change event.
void Resize(int width, int height) {
    // The size is set before the event because listeners read the screen while the event is
    // running.
    engine::Screen::SetResolution(width, height);
    ScreenExtensions::ScreenChangeSizeEvent.Invoke();
}

class AdaptiveLayoutTest : public ::testing::Test {
protected:
    // The screen profile is shared by the whole process, so a size set by Resize would otherwise
    // leak into the next test.
    void TearDown() override { engine::Screen::SetProfile(engine::ScreenProfile{}); }

    // A node and, on an inactive holder, a component of type T aimed at it; Activate() enables it.
    template <typename T>
    T& Make() {
        _holder = &engine::GameObject::Create("holder");
        // The holder is switched off before the component is added, so enabling, which evaluates
        // the layout at once, waits until the test has set the target and the table. A second call
        // to Make replaces _holder but leaves the earlier object alive.
        _holder->SetActive(false);
        return _holder->AddComponent<T>();
    }
    void Activate() { _holder->SetActive(true); }

    // Shows a banner of `height` pixels through a binder, as an adapter reports it.
    static void ShowBanner(float height) {
        Ads::CollapseBanner::Bind(
            "Test", [] {}, [] {}, [] {});
        // The layout goes in before OnDisplayed, because that notification makes listeners
        // recompute at once and they need the height by then.
        Ads::CollapseBanner::SetLayout({1080, height}, {0, 0});
        Ads::CollapseBanner::ShowBanner(false, "default");
        Ads::CollapseBanner::OnDisplayed();
    }

    static std::vector<SimpleScaleAdaptiveScaleInfo> HalfToThreeQuarters() {
        // Authored out of order: the component sorts it.
        return {{0.75f, {2, 2, 2}}, {0.5f, {1, 1, 1}}};
    }

    // Declared before _node so that it is constructed first: the initializer of _node already
    // creates an object.
    engine::World _world;
    engine::Transform& _node = engine::GameObject::Create("node").GetTransform();
    engine::GameObject* _holder = nullptr;
};

TEST_F(AdaptiveLayoutTest, ATallPhoneWithTheDefaultEntryGetsUnitScale) {
    auto& scale = Make<SimpleAdaptiveLocalScaleController>();
    scale.SetMoveTransform(&_node);
    // A table with a single entry has nothing to blend with, so its value holds at any ratio; here
    // that is the default entry's unit scale.
    scale.SetInfos({SimpleScaleAdaptiveScaleInfo{}});
    // Starting from 3 shows that enabling really writes the scale, since a node left untouched
    // would fail the check.
    _node.SetLocalScale({3, 3, 3});
    EXPECT_FLOAT_EQ(ScreenExtensions::WidthHeightPercent(), 0.5625f);
    Activate();
    ExpectNear(_node.LocalScale(), {1, 1, 1});
}

TEST_F(AdaptiveLayoutTest, TheScaleTableBlendsBetweenEntriesAndHoldsItsEnds) {
    auto& scale = Make<SimpleAdaptiveLocalScaleController>();
    scale.SetMoveTransform(&_node);
    scale.SetInfos(HalfToThreeQuarters());
    // The entries were passed as 0.75, 0.5, so finding 0.5 in front shows that SetInfos has sorted
    // them before the component is enabled.
    EXPECT_FLOAT_EQ(scale.Infos().front().ScreenSize, 0.5f);
    Activate();
    struct Case {
        int width, height;
        float expected;
    };
    // The ratios are 0.625, 0.4, 0.9 and 0.5. The first lies halfway between 0.5 and 0.75 and
    // gives 1.5; 0.4 and 0.9 fall outside the table and take the nearer end, 1 and 2; the last
    // sits exactly on the lower entry.
    for (const Case c :
         {Case{1000, 1600, 1.5f}, Case{800, 2000, 1.0f}, Case{900, 1000, 2.0f}, Case{1000, 2000, 1.0f}}) {
        SCOPED_TRACE(c.width);
        Resize(c.width, c.height);
        ExpectNear(_node.LocalScale(), {c.expected, c.expected, c.expected});
    }
}

TEST_F(AdaptiveLayoutTest, AShowingBannerTakesItsHeightOffTheScreenUntilTheNextChangeAfterItCloses) {
    auto& scale = Make<SimpleAdaptiveLocalScaleController>();
    scale.SetMoveTransform(&_node);
    scale.SetInfos(HalfToThreeQuarters());
    Activate();
    ExpectNear(_node.LocalScale(), {1.25f, 1.25f, 1.25f});  // r = 0.5625
    ShowBanner(150);                                        // re-evaluated as the banner displays
    // 1920 - 150 leaves 1770 pixels of height, so r is about 0.610 and the scale about 1.44.
    const float r = 1080.0f / 1770.0f;
    const float expected = 1 + (r - 0.5f) / 0.25f;
    ExpectNear(_node.LocalScale(), {expected, expected, expected});
    // Hiding triggers no evaluation, so the node keeps the banner's scale until the next size
    // change, even though the banner no longer counts by then.
    Ads::CollapseBanner::HideBanner();
    ExpectNear(_node.LocalScale(), {expected, expected, expected});  // not at the close
    Resize(1080, 1920);
    ExpectNear(_node.LocalScale(), {1.25f, 1.25f, 1.25f});
}

TEST_F(AdaptiveLayoutTest, ABannerAsTallAsTheScreenOrTallerLeavesTheScaleAsItWas) {
    // These heights leave 0 and -580 pixels of screen, for which there is no usable ratio, so an
    // evaluation must not touch the node.
    for (const float banner : {1920.0f, 2500.0f}) {
        SCOPED_TRACE(banner);
        auto& scale = Make<SimpleAdaptiveLocalScaleController>();
        scale.SetMoveTransform(&_node);
        scale.SetInfos(HalfToThreeQuarters());
        Activate();
        // Sets a known value to compare with, so the check does not depend on what enabling wrote.
        _node.SetLocalScale({1.25f, 1.25f, 1.25f});
        ShowBanner(banner);
        Resize(1080, 1920);
        ExpectNear(_node.LocalScale(), {1.25f, 1.25f, 1.25f});
        Ads::CollapseBanner::HideBanner();
        // Without this the component of the first pass would stay subscribed and keep driving the
        // same _node during the second.
        _world.DestroyImmediate(*_holder);
    }
}

TEST_F(AdaptiveLayoutTest, DisablingRemovesExactlyTheListenersEnablingAdded) {
    // Both events are static and may already have listeners, so the test compares against counts
    // taken beforehand instead of assuming zero.
    const auto sizeBefore = ScreenExtensions::ScreenChangeSizeEvent.Count();
    const auto bannerBefore = Ads::CollapseBanner::EventDisplayed().Count();
    auto& scale = Make<SimpleAdaptiveLocalScaleController>();
    scale.SetMoveTransform(&_node);
    scale.SetInfos(HalfToThreeQuarters());
    Activate();
    EXPECT_EQ(ScreenExtensions::ScreenChangeSizeEvent.Count(), sizeBefore + 1);
    EXPECT_EQ(Ads::CollapseBanner::EventDisplayed().Count(), bannerBefore + 1);
    scale.SetEnabled(false);
    EXPECT_EQ(ScreenExtensions::ScreenChangeSizeEvent.Count(), sizeBefore);
    EXPECT_EQ(Ads::CollapseBanner::EventDisplayed().Count(), bannerBefore);
    // The ratio is now 0.9, which would give scale 2 if a listener were left; the node stays at
    // 1.25 until the component is enabled again.
    Resize(900, 1000);
    ExpectNear(_node.LocalScale(), {1.25f, 1.25f, 1.25f});
    scale.SetEnabled(true);  // enabling re-evaluates at once
    ExpectNear(_node.LocalScale(), {2, 2, 2});
}

TEST_F(AdaptiveLayoutTest, TheCanvasMatchFollowsTheCurveAtTheAspectRatio) {
    auto& scaler = engine::GameObject::Create("canvas").AddComponent<engine::CanvasScaler>();
    auto& adaptive = Make<SimpleCanvasAdaptiveScaler>();
    adaptive.SetScaler(&scaler);
    // The line rises from 0 to 1 between ratios 0.5 and 0.75, so 0.5625 gives 0.25 and, after the
    // resize, 0.625 gives 0.5.
    adaptive.SetCurveScaler(engine::AnimationCurve::Linear(0.5f, 0, 0.75f, 1));
    Activate();
    EXPECT_NEAR(scaler.MatchWidthOrHeight(), 0.25f, 1e-5f);
    Resize(1000, 1600);
    EXPECT_NEAR(scaler.MatchWidthOrHeight(), 0.5f, 1e-5f);
}

TEST_F(AdaptiveLayoutTest, ThePositionCurveIsClampedAtBothEnds) {
    struct Case {
        float curveValue;
        Vector3 expected;
    };
    // 1.3 is cut to 1 and gives the top position, -0.2 is cut to 0 and gives the bottom one, and
    // 0.5 gives the midpoint, z included. Without the clamp the first case would overshoot to y =
    // 16.
    for (const Case c : {Case{1.3f, {0, 10, 4}}, Case{-0.2f, {0, -10, 0}}, Case{0.5f, {0, 0, 2}}}) {
        SCOPED_TRACE(c.curveValue);
        auto& position = Make<SimpleLocalPositionAdaptiveController>();
        position.SetMoveTransform(&_node);
        position.SetPositions({0, -10, 0}, {0, 10, 4});
        // A constant curve makes the screen ratio irrelevant, so each case tests the clamp alone.
        position.SetCurve(engine::AnimationCurve::Constant(0, 1, c.curveValue));
        Activate();
        ExpectNear(_node.LocalPosition(), c.expected);
        _world.DestroyImmediate(*_holder);
    }
}

TEST_F(AdaptiveLayoutTest, TheAnchoredPositionTableMovesTheRectangle) {
    auto& rect = engine::GameObject::Create("rect").AddComponent<engine::RectTransform>();
    auto& anchored = Make<SimpleRectArchonPositionAdaptiveController>();
    anchored.SetMoveTransform(&rect);
    // At 0.5625 the blend is a quarter of the way from 0.5 to 0.75, hence a quarter of {100, 200,
    // 2}. The third number reaches the local z, which the anchored position does not carry.
    anchored.SetInfos({{0.75f, {100, 200, 2}}, {0.5f, {0, 0, 0}}});
    Activate();
    ExpectNear(rect.GetTransform().LocalPosition(), {25, 50, 0.5f});
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 50);
    Resize(1000, 1000);
    ExpectNear(rect.GetTransform().LocalPosition(), {100, 200, 2});
}

TEST_F(AdaptiveLayoutTest, AnEmptyTableChangesNothing) {
    auto& scale = Make<SimpleAdaptiveLocalScaleController>();
    scale.SetMoveTransform(&_node);
    // The node must keep this scale through both occasions for evaluating, the enable and the
    // resize.
    _node.SetLocalScale({3, 3, 3});
    Activate();
    Resize(900, 1000);
    ExpectNear(_node.LocalScale(), {3, 3, 3});
}

TEST_F(AdaptiveLayoutTest, AnAuthoredPanelCarriesEveryComponentsSettings) {
    // The type names in the JSON below have to be registered before a panel can be built from
    // them.
    RegisterUIKitTypes();
    // The tangents of 4 equal the slope between the keys, 1 / 0.25, so the authored curve is the
    // same straight line as in the canvas test. The "Scaled" entries are again out of order.
    const auto panel = engine::TemplateFiles::Read(R"({"template":"AdaptivePanel","root":{
        "components":[
            {"type":"CanvasScaler"},
            {"type":"SimpleCanvasAdaptiveScaler","fields":{"scaler":{"object":""},
                "curveScaler":[{"time":0.5,"value":0,"inTangent":4,"outTangent":4},
                               {"time":0.75,"value":1,"inTangent":4,"outTangent":4}]}}],
        "children":[
            {"name":"Scaled","components":[{"type":"SimpleAdaptiveLocalScaleController","fields":{
                "_moveTransform":{"object":"Scaled"},
                "infos":[{"ScreenSize":0.75,"LocalScale":[2,2,2]},{"ScreenSize":0.5,"LocalScale":[1,1,1]}]}}]},
            {"name":"Moved","components":[{"type":"SimpleLocalPositionAdaptiveController","fields":{
                "_moveTransform":{"object":"Moved"},"_bottomLocalPosition":[0,-10,0],
                "_topLocalPosition":[0,10,0],"_curve":[{"time":0,"value":1.3}]}}]},
            {"name":"Anchored","components":[{"type":"RectTransform"},
                {"type":"SimpleRectArchonPositionAdaptiveController","fields":{"_moveTransform":{"object":"Anchored"},
                "infos":[{"ScreenSize":0.5,"ArchonPosition":[0,0,0]},{"ScreenSize":0.75,"ArchonPosition":[100,200,2]}]}}]}]}})",
                                                   "adaptive_panel.json");
    engine::GameObject& made = engine::Instantiate(panel);
    // There is no Activate here: the instantiated components have already evaluated with their
    // authored fields when Instantiate returns.
    EXPECT_NEAR(made.GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 0.25f, 1e-5f);
    ExpectNear(made.FindChild("Scaled")->GetTransform().LocalScale(), {1.25f, 1.25f, 1.25f});
    // A curve with one key yields 1.3 everywhere, which is clamped to 1 and so gives the top
    // position.
    ExpectNear(made.FindChild("Moved")->GetTransform().LocalPosition(), {0, 10, 0});
    ExpectNear(made.FindChild("Anchored")->GetTransform().LocalPosition(), {25, 50, 0.5f});
    // The template library is static, so it is emptied for the tests that follow.
    engine::TemplateLibrary::Clear();
}

}  // namespace
}  // namespace velmora
