/*
 * Drives the cheat panel in a booted world and checks its effect on the user record, the coins,
 * the running level object and the other canvases. Tests of the root toggle and of canvas hiding
 * boot an empty world, while those that read the record or the level boot the full game. Apart
 * from the last test, which instantiates the CanvasCheat template and works it by touch, the panel
 * is built by MakePanel and its handlers are called directly. Levels and Record read through
 * static singletons, so a boot has to come before them.
 */
#include "_Game/Scripts/UI/CanvasCheat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIImage.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/Core/UI/ButtonController.h"

namespace game {
namespace {

// Begin and End must carry the same finger id for the release to belong to the press.
constexpr int kFinger = 3;

class CanvasCheatTest : public gametest::GameTest {
protected:
    // The panel on its own canvas, with its hidden root holding the two fields.
    CanvasCheat& MakePanel() {
        engine::GameObject& panel = engine::GameObject::Create("CanvasCheat");
        // The panel stays inactive while it is put together, so that it comes alive at the
        // SetActive(true) below with its root and fields already assigned. Nothing here hides the
        // root, so the tests that expect it hidden rely on the component to do it.
        panel.SetActive(false);
        panel.AddComponent<engine::Canvas>();
        engine::GameObject& root = engine::GameObject::Create("Root");
        root.GetTransform().SetParent(&panel.GetTransform());
        _level = &engine::GameObject::Create("Level").AddComponent<engine::InputField>();
        _coin = &engine::GameObject::Create("Coin").AddComponent<engine::InputField>();
        _level->GetTransform().SetParent(&root.GetTransform());
        _coin->GetTransform().SetParent(&root.GetTransform());
        auto& cheat = panel.AddComponent<CanvasCheat>();
        cheat.SetRoot(&root);
        cheat.SetInputField(_level);
        cheat.SetCoinField(_coin);
        panel.SetActive(true);
        _root = &root;
        return cheat;
    }
    // Lists the children of GameManager's holder, where a running level sits, so a size of 1 means
    // the old level has gone and one has taken its place. Children still awaiting destruction are
    // not filtered out, so step a frame after a level change before reading this.
    static std::vector<engine::GameObject*> Levels() {
        return GameManager::Ins->Holder()->GetGameObject().Children();
    }
    static UserData& Record() { return UserManager::Ins->UserData(); }

    // Null until MakePanel has run; the scene objects they point to belong to the world, not to
    // the fixture.
    engine::InputField* _level = nullptr;
    engine::InputField* _coin = nullptr;
    engine::GameObject* _root = nullptr;
};

TEST_F(CanvasCheatTest, TheRootStartsHiddenAndTheToggleShowsAndHidesIt) {
    BootEmpty();
    auto& cheat = MakePanel();
    EXPECT_FALSE(_root->ActiveSelf());
    cheat.TriggerShow();
    EXPECT_TRUE(_root->ActiveSelf());
    EXPECT_TRUE(cheat.IsShowing());
    cheat.TriggerShow();
    EXPECT_FALSE(_root->ActiveSelf());
    EXPECT_FALSE(cheat.IsShowing());
}

TEST_F(CanvasCheatTest, ALevelJumpGoesThroughTheBootAndLeavesOneFreshLevel) {
    auto& world = BootGame();
    world.StepFrames(2);
    ASSERT_EQ(Levels().size(), 1u);
    auto& cheat = MakePanel();
    cheat.TriggerShow();
    struct Case {
        const char* typed;
        std::int32_t expected;
    };
    // Numbers below 1 are raised to level 1, so "0" and "-5" both give 1, while " +12 " gives 12
    // with its spaces and plus sign accepted. "1" asks for the level that is already current after
    // the "0" case, and a new level object is still required.
    for (const Case c : {Case{"7", 7}, Case{"0", 1}, Case{"1", 1}, Case{"-5", 1}, Case{" +12 ", 12}}) {
        SCOPED_TRACE(c.typed);
        // Kept for the last check of the loop: a reload under an unchanged number can be told from
        // no reload just by the manager being a different object.
        GamePlayManager* before = GamePlayManager::Ins.Get();
        ASSERT_NE(before, nullptr);
        _level->SetText("");
        _level->Type(c.typed);
        cheat.ButtonLoadLevel();
        EXPECT_EQ(Record().LevelData.CurrentLevel, c.expected);
        // The record already holds the new number when the handler returns, but the swap of level
        // objects gets one frame to finish.
        world.StepFrames(1);
        const auto levels = Levels();
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0]->SourceTemplate(), engine::TemplateLibrary::Find("GamePlayManager"));
        EXPECT_EQ(GamePlayManager::Ins.Get(), levels[0]->GetComponent<GamePlayManager>());
        EXPECT_NE(levels[0]->GetComponent<GamePlayManager>(), before);
    }
}

TEST_F(CanvasCheatTest, TextThatIsNoWholeNumberChangesNothing) {
    auto& world = BootGame();
    world.StepFrames(2);
    auto& cheat = MakePanel();
    cheat.TriggerShow();
    // A starting count other than zero shows up both a wrong addition and a reset to 0.
    Record().CurrencyData.Set(10, "test");
    GamePlayManager* running = GamePlayManager::Ins.Get();
    // Both fields get the same bad text. 2147483648 and -2147483649 lie one step outside the
    // 32-bit range and must be refused rather than clamped, and "7x" must not be read as 7.
    for (const char* typed : {"", "abc", "3.5", "2147483648", "-2147483649", "+-4", "7x"}) {
        SCOPED_TRACE(typed);
        _level->SetText(typed);
        _coin->SetText(typed);
        cheat.ButtonLoadLevel();
        cheat.ButtonAddCoin();
        world.StepFrames(1);
        EXPECT_EQ(Record().LevelData.CurrentLevel, 1);
        EXPECT_EQ(Record().CurrencyData.Count, 10);
        // The same manager object after a frame shows that no level was reloaded, which the level
        // number alone could not tell.
        EXPECT_EQ(GamePlayManager::Ins.Get(), running);
    }
}

TEST_F(CanvasCheatTest, CoinsAddedSubtractWhenNegativeAndSaturateAtTheIntRange) {
    auto& world = BootGame();
    world.StepFrames(2);
    auto& cheat = MakePanel();
    cheat.TriggerShow();
    int changes = 0;
    // Counts change notifications, so that one press of the button is seen to raise exactly one.
    // The lambda holds a reference to the local counter.
    Record().CurrencyData.CurrenCyChangeEvent.AddEvent(engine::Action<>([&changes] { ++changes; }), 0);
    _coin->Type("250");
    cheat.ButtonAddCoin();
    EXPECT_EQ(Record().CurrencyData.Count, 250);
    EXPECT_EQ(changes, 1);
    cheat.AddCoin(-400);
    EXPECT_EQ(Record().CurrencyData.Count, -150);  // no floor

    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // From five below the maximum, adding 2147483647 would overflow, so the sum must stop at the
    // maximum. The mirrored case below adds the minimum to a count five above it and must stop at
    // the minimum.
    Record().CurrencyData.Set(kMax - 5, "test");
    _coin->SetText("2147483647");
    cheat.ButtonAddCoin();
    EXPECT_EQ(Record().CurrencyData.Count, kMax);
    Record().CurrencyData.Set(kMin + 5, "test");
    cheat.AddCoin(kMin);
    EXPECT_EQ(Record().CurrencyData.Count, kMin);
}

TEST_F(CanvasCheatTest, TwoTogglesRestoreEveryCanvasAndLeaveInactiveOnesAlone) {
    BootEmpty();
    auto& cheat = MakePanel();
    auto& bare = engine::GameObject::Create("Bare").AddComponent<engine::Canvas>();
    auto& grouped = engine::GameObject::Create("Grouped").AddComponent<engine::Canvas>();
    auto& group = grouped.GetGameObject().AddComponent<engine::CanvasGroup>();
    // A group that exists beforehand with its own alpha covers the case where hiding reuses a
    // group instead of adding one.
    group.SetAlpha(0.5f);
    auto& nested = engine::GameObject::Create("Nested").AddComponent<engine::Canvas>();
    nested.GetTransform().SetParent(&bare.GetTransform());
    auto& inactive = engine::GameObject::Create("Inactive").AddComponent<engine::Canvas>();
    inactive.GetGameObject().SetActive(false);

    cheat.ButtonToggleUI();
    EXPECT_TRUE(cheat.IsHidingUI());
    for (engine::Canvas* canvas : {&bare, &grouped, &nested}) {
        SCOPED_TRACE(canvas->GetGameObject().Name());
        auto* added = canvas->GetGameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Alpha(), 0.0f);
        EXPECT_TRUE(added->Interactable());
        EXPECT_TRUE(added->BlocksRaycasts());  // hidden canvases still take input
    }
    EXPECT_EQ(inactive.GetGameObject().GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(cheat.GetGameObject().GetComponent<engine::CanvasGroup>(), nullptr);  // its own canvas

    cheat.ButtonToggleUI();
    EXPECT_FALSE(cheat.IsHidingUI());
    for (engine::Canvas* canvas : {&bare, &grouped, &nested}) {
        SCOPED_TRACE(canvas->GetGameObject().Name());
        // Restoring means full opacity, not the earlier value: the group that began at 0.5 also
        // ends at 1. The groups stay on their canvases after the second toggle.
        EXPECT_EQ(canvas->GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    }
    EXPECT_EQ(inactive.GetGameObject().GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(CanvasCheatTest, TheShippedPanelIsWorkedByTouchesOnItsButtons) {
    engine::Screen::SetProfile(engine::ScreenProfile{});
    auto& world = BootGame();
    world.StepFrames(2);
    engine::GameObject& made = engine::Instantiate(engine::TemplateLibrary::Find("CanvasCheat"));
    world.StepFrames(1);
    engine::GameObject* root = made.FindChild("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf());
    // Press and release fall in separate frames, so the input code sees both. The touch point is
    // the centre of the image's current screen rectangle, so the button must be laid out before it
    // is tapped.
    const auto tap = [&world](engine::GameObject& parent, const char* name) {
        const engine::Vector2 at =
            parent.FindChild(name)->GetComponent<engine::Image>()->ScreenRect().Center();
        engine::TouchFeed::Begin(kFinger, at);
        world.StepFrames(1);
        engine::TouchFeed::End(kFinger);
        world.StepFrames(1);
    };
    tap(made, "Toggle");
    ASSERT_TRUE(root->ActiveSelf());
    // The root has just been shown; its buttons get a further frame before their rectangles are
    // read.
    world.StepFrames(1);
    root->FindChild("Level")->GetComponent<engine::InputField>()->Type("4");
    root->FindChild("Coin")->GetComponent<engine::InputField>()->Type("30");
    tap(*root, "AddCoin");
    EXPECT_EQ(Record().CurrencyData.Count, 30);
    tap(*root, "LoadLevel");
    EXPECT_EQ(Record().LevelData.CurrentLevel, 4);
    EXPECT_EQ(Levels().size(), 1u);
    tap(*root, "ToggleUI");
    EXPECT_TRUE(made.GetComponent<CanvasCheat>()->IsHidingUI());
    // The toggle hangs on the panel itself rather than under the root, and the panel's own canvas
    // is spared by the hiding, so it still answers here.
    tap(made, "Toggle");
    EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
}  // namespace game
