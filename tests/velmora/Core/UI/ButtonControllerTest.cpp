/*
 * Checks which taps a button accepts and in what order it reports them. Simulated touches go
 * through the touch feed and the frame loop, and listeners on the button's own events and on the
 * static ClickedEvent write into one shared list. An accepted click gives "effect",
 * "ClickedEvent", "clicked"; a click refused by a held request or by the touch rule gives only
 * "effect"; an inactive button gives nothing. The list must be cleared between taps whose results
 * are compared separately.
 */
#include "velmora/Core/UI/ButtonController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Game/Game.h"

namespace {

using engine::TouchFeed;
using engine::Vector2;

struct ButtonControllerTest : ::testing::Test {
    testsupport::TestWorld world;
    ButtonController* button = nullptr;
    std::vector<std::string> seen;

    void SetUp() override {
        engine::GameObject& g = engine::GameObject::Create("button");
        auto& rect = g.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({200, 100});
        g.AddComponent<engine::Image>();
        button = &g.AddComponent<ButtonController>();
        button->ClickEffectEvent.AddListener([this] { seen.push_back("effect"); });
        button->PointerClickedEvent.AddListener([this] { seen.push_back("clicked"); });
        // ClickedEvent is static and shared by all buttons, so the handler compares the button it
        // receives with the fixture's own. It captures this, and so must not outlive the fixture;
        // the last test shows that a new world starts without old handlers.
        ButtonController::ClickedEvent().AddEvent(
            [this](ButtonController* const& b) { seen.push_back(b == button ? "ClickedEvent" : "other"); },
            0);
        world.StepFrames(1);
    }

    // The button sits at the screen's centre (the default profile is 1080 x 1920).
    static Vector2 Centre() { return {540, 960}; }

    void Tap(Vector2 at) {
        TouchFeed::Begin(0, at);
        // The press gets a frame of its own before the release, so that the button sees a down and
        // then an up. The click arrives in the first frame after End.
        world.StepFrames(1);
        TouchFeed::End(0);
        world.StepFrames(2);
    }
};

TEST_F(ButtonControllerTest, AGatedButtonPlaysItsEffectButRaisesNoClick) {
    struct Case {
        const char* what;
        // A reference, because the request has to reach the game's own gate and not a copy.
        velmora::RequestControl& gate;
        bool join;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> passed{"effect", "ClickedEvent", "clicked"};
    const Case cases[] = {
        {"user_input held", velmora::Game::UserInputRequestControl(), true, {"effect"}},
        {"user_ui_input held", velmora::Game::UserUIInputRequestControl(), true, {"effect"}},
        {"gate held, button outside the pause system", velmora::Game::UserInputRequestControl(), false,
         passed},
        {"main_logic does not gate buttons", velmora::Game::MainLogicRequestControl(), true, passed},
    };
    for (const Case& c : cases) {
        seen.clear();
        button->SetJoinPauseSystem(c.join);
        c.gate.AddRequest();
        Tap(Centre());
        // Released before the next case runs, since a request left behind would block that case
        // too.
        c.gate.RemoveRequest();
        EXPECT_EQ(seen, c.expected) << c.what;
    }
    seen.clear();
    // The button still joins the pause system but no request is held, which shows that the request
    // blocks the click and not the joining.
    button->SetJoinPauseSystem(true);
    Tap(Centre());
    EXPECT_EQ(seen, passed);
}

TEST_F(ButtonControllerTest, AClickInAFrameInWhichTwoTouchesBeganIsRefused) {
    // Finger 0 presses the button; in the frame it lifts, two other fingers begin elsewhere.
    TouchFeed::Begin(0, Centre());
    world.StepFrames(1);
    TouchFeed::End(0);
    // The button covers x 440 to 640 and y 910 to 1010, so these touches miss it. They matter only
    // as touches that begin in the same frame in which finger 0's release is turned into a click.
    TouchFeed::Begin(1, {10, 10});
    TouchFeed::Begin(2, {20, 20});
    world.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"effect"}));
    TouchFeed::End(1);
    TouchFeed::End(2);
    world.StepFrames(2);

    // One other finger beginning is fine.
    seen.clear();
    TouchFeed::Begin(0, Centre());
    world.StepFrames(1);
    TouchFeed::End(0);
    TouchFeed::Begin(1, {10, 10});
    world.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"effect", "ClickedEvent", "clicked"}));
    TouchFeed::End(1);
    world.StepFrames(2);

    // With several touches allowed per frame the rule is skipped.
    seen.clear();
    // This static switch stays on when the test ends; the next world starts with it off.
    ButtonController::SetAllowMultiTouchPerFrame(true);
    TouchFeed::Begin(0, Centre());
    world.StepFrames(1);
    TouchFeed::End(0);
    TouchFeed::Begin(1, {10, 10});
    TouchFeed::Begin(2, {20, 20});
    world.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"effect", "ClickedEvent", "clicked"}));
}

TEST_F(ButtonControllerTest, ToInActiveAddsACanvasGroupAndRefusesUntilActiveAgain) {
    engine::GameObject& g = button->GetGameObject();
    // The group must be missing at first, so that the one found below is known to come from
    // ToInActive.
    ASSERT_EQ(g.GetComponent<engine::CanvasGroup>(), nullptr);
    int inactive = 0, active = 0;
    button->InActiveEvent.AddListener([&] { ++inactive; });
    button->ActiveEvent.AddListener([&] { ++active; });
    button->ToInActive();
    auto* group = g.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Alpha stays 1 and Interactable stays true: only the raycast block is changed, so the group
    // does not fade the button.
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->Interactable());
    EXPECT_FALSE(group->IgnoreParentGroups());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_EQ(inactive, 1);
    // With raycasts blocked the tap does not reach the button at all, so even the effect is
    // missing, unlike with a held request.
    Tap(Centre());
    EXPECT_TRUE(seen.empty());
    // Calling the click directly: an inactive button gives not even its effect.
    button->OnPointerClick({});
    EXPECT_TRUE(seen.empty());

    // Enabled again, it makes itself active (the default).
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(group->BlocksRaycasts());
    Tap(Centre());
    EXPECT_EQ(seen, (std::vector<std::string>{"effect", "ClickedEvent", "clicked"}));
}

TEST_F(ButtonControllerTest, PointerNotificationsAreForwardedWithoutGates) {
    std::vector<std::string> events;
    button->PointerDownEvent.AddListener([&] { events.push_back("down"); });
    button->PointerUpEvent.AddListener([&] { events.push_back("up"); });
    button->PointerEnterEvent.AddListener([&] { events.push_back("enter"); });
    button->PointerExitEvent.AddListener([&] { events.push_back("exit"); });
    // The held request would stop a click, yet all four notifications must still come through.
    velmora::Game::UserInputRequestControl().AddRequest();
    Tap(Centre());
    velmora::Game::UserInputRequestControl().RemoveRequest();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "exit"}));
}

// A plain TEST, because the fixture would already have a world and a click handler of its own.
TEST(ButtonControllerWorld, ANewWorldStartsWithoutHandlersOrTheMultiTouchSwitch) {
    {
        testsupport::TestWorld world;
        ButtonController::SetAllowMultiTouchPerFrame(true);
        ButtonController::ClickedEvent().AddEvent([](ButtonController* const&) {}, 0);
    }
    // The first world is gone by now, but the switch and the event are static, so only a reset
    // tied to the worlds can clear them.
    testsupport::TestWorld world;
    EXPECT_FALSE(ButtonController::AllowMultiTouchPerFrame());
    EXPECT_EQ(ButtonController::ClickedEvent().Count(), 0u);
}

}  // namespace
