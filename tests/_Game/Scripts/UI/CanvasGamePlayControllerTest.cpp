/*
 * Checks the play HUD against the level it is showing: target rows, emoji buttons, level label,
 * screen layout, panel and hint animations, and the aiming area. Most tests boot a level through
 * the fixture, read the HUD with the static helpers and then drive the level or the HUD a few
 * frames further. The level list, screen profile, time scale and ads flag are shared state set by
 * the tests, and the list and profile must be set before the boot that is to use them. Layout
 * rectangles are in screen pixels with y growing upwards from the bottom edge.
 */
#include "_Game/Scripts/UI/CanvasGamePlayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/UIEmojiController.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "engine/core/Errors.h"
#include "engine/localization/Localization.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/_Game/support/LevelTestSupport.h"

namespace game {
namespace {

class CanvasGamePlayControllerTest : public leveltest::LevelTest {
protected:
    // The rows in each slot of HUD layout `entry`.
    static std::vector<UILevelTargetController*> Rows(std::size_t entry) {
        // A layout for n targets sits at index n - 1, so three targets are read with Rows(2). Rows
        // already marked for destruction are skipped, as they can still be children of a slot
        // until they are removed. The index is not checked, so it must name an existing layout.
        std::vector<UILevelTargetController*> rows;
        for (const auto& slot : Hud().LevelTargetHolders()[entry].Value)
            for (engine::GameObject* child : slot->GetGameObject().Children())
                if (!child->IsDestroyRequested())
                    rows.push_back(child->GetComponent<UILevelTargetController>());
        return rows;
    }
    // Names the live children of the emoji holder in order. The bar's background is one of them,
    // which is why the expected lists start with "Bg".
    static std::vector<std::string> Buttons() {
        std::vector<std::string> names;
        for (engine::GameObject* child : Hud().EmojiUIHolder()->GetGameObject().Children())
            if (!child->IsDestroyRequested()) names.push_back(child->Name());
        return names;
    }
    static std::string Label() { return Hud().LevelText()->GetComponent<engine::Text>()->GetText(); }
    static float Scale(engine::GameObject* panel) { return panel->GetTransform().LocalScale().x; }
    // Sprites are looked up per character kind as well as per emoji, so a couple's two pictures
    // are compared with two separate lookups of the same emoji.
    static std::shared_ptr<const engine::Sprite> SpriteOf(const std::string& kind, const std::string& emoji) {
        return Kind(kind)->NpcEmojiSettingInfo().GetEmojiSettingData(Emoji(emoji)).Sprite;
    }
};

TEST_F(CanvasGamePlayControllerTest, RowsTakeTheLayoutForTheTargetCountAndShowTheirKinds) {
    BootTestLevel();
    const auto rows = Rows(2);  // three targets: the third slot layout
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(Rows(0).empty());
    EXPECT_TRUE(Rows(1).empty());
    // Each target must point at the row in the same position, since progress on a target is shown
    // through that link.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Targets()[i].UILevelTargetController.Get(), rows[i]);

    // Holder 0 has one picture and holder 1 has two; a row shows the one that fits its target and
    // hides the other.
    const auto& single = rows[0]->LevelTargetHolders();
    EXPECT_TRUE(single[0].Holder->ActiveSelf());
    EXPECT_FALSE(single[1].Holder->ActiveSelf());
    EXPECT_EQ(single[0].ImgRenders[0]->GetSprite(), SpriteOf("npc_woman", "emoji_cry"));
    // The picture takes the sprite's own width instead of being stretched to the row.
    EXPECT_EQ(single[0].ImgRenders[0]->ScreenRect().width, single[0].ImgRenders[0]->GetSprite()->Width());

    const auto& couple = rows[2]->LevelTargetHolders();
    EXPECT_FALSE(couple[0].Holder->ActiveSelf());
    EXPECT_TRUE(couple[1].Holder->ActiveSelf());
    EXPECT_EQ(couple[1].ImgRenders[0]->GetSprite(), SpriteOf("npc_man", "emoji_happy"));
    EXPECT_EQ(couple[1].ImgRenders[1]->GetSprite(), SpriteOf("npc_woman", "emoji_happy"));
    for (auto* row : rows) EXPECT_FALSE(row->TickGo()->ActiveSelf());
}

TEST_F(CanvasGamePlayControllerTest, TheNextLevelLeavesExactlyItsOwnButtonsAndRows) {
    // A list with a single entry fixes which level the boot loads. Going from four emojis and
    // three targets to two and one makes any leftover button or row visible in the checks below.
    LevelList()->SetLevels({"level_3"});
    auto& world = BootAtLevel(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Bg", "HappyEmojiButton", "CoolEmojiButton",
                                                   "VomitEmojiButton", "AngryEmojiButton"}));
    EXPECT_EQ(Rows(2).size(), 3u);

    LevelList()->SetLevels({"level_1"});
    Level().ToHome();
    world.StepFrames(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Bg", "HappyEmojiButton", "AngryEmojiButton"}));
    // The row moves to another layout, so the old layout must be empty as well as the new one
    // filled.
    EXPECT_TRUE(Rows(2).empty());
    EXPECT_EQ(Rows(0).size(), 1u);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail on 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Lets a picture reach the row's edge without failing on float rounding.
    constexpr float slack = 1e-3f;
    return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
}
void ExpectRect(const engine::Rect& got, const engine::Rect& want) {
    constexpr float tolerance = 1e-2f;
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

// The bar across the bottom 12% of the screen; one square button per emoji, of side min(cell width,
// bar height) x 0.8, centred in its cell; the target rows, 6% of the height each, stacked from the top;
// the aiming area between the bar and the lowest row. Narrow, tall and wide screens, and levels of
// one to three targets and two to four emojis.
TEST_F(CanvasGamePlayControllerTest, TheHudIsLaidOutByItsRectanglesForTheLevelsCounts) {
    // The 400 wide case is the one where the cell limits the button: 400 / 3 is 133.3, less than
    // the bar's 230.4, so the side is 106.7. In the others the bar height is the smaller, as with
    // 1080 / 4 = 270 against 230.4, giving 184.3.
    const struct {
        int width, height;
        const char* level;
        std::size_t emojis, targets;
    } cases[] = {
        {1080, 1920, "level_1", 2, 1}, {1080, 1920, "level_3", 4, 3},   {400, 1920, "level_2", 3, 2},
        {1920, 1080, "level_3", 4, 3}, {720, 1280, "test_level", 2, 3},
    };
    // A failed ASSERT returns from the test body at once, so the default profile is put back by a
    // destructor, which runs on that path too.
    struct RestoreScreen {
        ~RestoreScreen() { engine::Screen::SetProfile(engine::ScreenProfile{}); }
    } restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.level);
        engine::Screen::SetProfile({c.width, c.height, 420.0f, {}});
        LevelList()->SetLevels({c.level});
        auto& world = BootAtLevel(1);
        Hud().ToPlayMode();
        world.StepFrames(1);  // the play panel's first layout pass

        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const engine::Rect bar(0, 0, w, h * 0.12f);
        engine::GameObject& holder = Hud().EmojiUIHolder()->GetGameObject();
        ExpectRect(holder.FindChild("Bg")->GetComponent<engine::Image>()->ScreenRect(), bar);
        std::vector<engine::Rect> buttons;
        std::vector<engine::GameObject*> objects;
        // Picks out children with an emoji controller, which leaves the background out of the
        // count and the cell positions.
        for (engine::GameObject* child : holder.Children())
            if (child->GetComponent<UIEmojiController>()) {
                buttons.push_back(child->GetComponent<engine::Image>()->ScreenRect());
                objects.push_back(child);
            }
        ASSERT_EQ(buttons.size(), c.emojis);
        const float cell = w / static_cast<float>(c.emojis);
        const float side = std::min(cell, bar.height) * 0.8f;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // For 1080 x 1920 with two emojis the cell is 540 and the side 184.32, so the buttons
            // start at x 177.84 and 717.84, both at y 23.04.
            ExpectRect(buttons[i], {cell * static_cast<float>(i) + (cell - side) / 2, (bar.height - side) / 2,
                                    side, side});
            EXPECT_EQ(engine::EventSystem::Raycast(buttons[i].Center()).Get(), objects[i])
                << "a tap at button " << i << "'s centre lands on it";
        }

        const auto rows = Rows(c.targets - 1);
        ASSERT_EQ(rows.size(), c.targets);
        const float rowHeight = h * 0.06f;
        engine::Rect lowest;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const engine::Rect row = rows[i]->GetComponent<engine::RectTransform>()->Rect();
            // Row 0 touches the top edge: at height 1920 a row is 115.2 high and the first starts
            // at y 1804.8.
            ExpectRect(row, {0, h - rowHeight * static_cast<float>(i + 1), w, rowHeight});
            for (auto* picture : rows[i]->GetComponentsInChildren<engine::Image>())
                EXPECT_TRUE(Inside(picture->ScreenRect(), row)) << "row " << i;
            // Rows run downwards, so the last one visited is the lowest and bounds the aiming
            // area.
            lowest = row;
        }
        const engine::Rect area =
            Hud().PlayPanel()->FindChild("AimArea")->GetComponent<engine::Image>()->ScreenRect();
        // With three rows on a 1920 high screen the lowest starts at 1574.4, so the area runs from
        // 230.4 up to there and is 1344 high, well above half the screen.
        ExpectRect(area, {0, bar.height, w, lowest.y - bar.height});
        for (const auto& button : buttons) EXPECT_FALSE(Overlap(button, area));
        EXPECT_GT(area.height, h / 2);
    }
}

TEST_F(CanvasGamePlayControllerTest, TheLabelShowsTheRaisedLevelAfterAWinAndGoingHome) {
    auto& world = BootTestLevel(7);
    EXPECT_EQ(Label(), "LEVEL 7");
    // Three triggers meet the test level's three targets; the win is asserted before going home
    // because the raised number depends on it.
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    Level().TriggerEmoji(H(Npc("Woman")), Emoji("emoji_cry"));
    Level().TriggerCoupleSuccess(H(Npc("Man")), H(Npc("Woman")), Emoji("emoji_happy"));
    ASSERT_TRUE(Level().IsWin());
    Level().ToHome();
    world.StepFrames(1);
    EXPECT_EQ(Label(), "LEVEL 8");
}

TEST_F(CanvasGamePlayControllerTest, TheLabelFollowsTheSelectedLanguage) {
    BootTestLevel(7);
    const struct {
        const char* code;
        const char* label;
    } cases[] = {{"fr", "NIVEAU 7"}, {"vi", "CẤP ĐỘ 7"}, {"de", "LEVEL 7"}, {"en", "LEVEL 7"}};
    // The label is read straight after the switch, with no frame or reboot between. "de" expects
    // the same text as "en", and since it follows "vi", a label that merely kept its last text
    // would fail.
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::LocalizationSettings::SelectLocale(c.code)) << c.code;
        EXPECT_EQ(Label(), c.label) << c.code;
    }
}

TEST_F(CanvasGamePlayControllerTest, PanelsScaleInAndTheHintHandLoopsItsPathInScaledTime) {
    auto& world = BootTestLevel();
    engine::GameObject* start = Hud().StartPanel();
    world.StepFrames(1, 0.15);
    EXPECT_GT(Scale(start), 1.0f);  // half way the back-out ease has overshot
    world.StepFrames(1, 0.15);
    EXPECT_FLOAT_EQ(Scale(start), 1.0f);

    // Set up at frame 1 (t = 0); two frames of 0.15 s since: t = 0.06.
    engine::SplineContainer* hint = nullptr;
    // The search includes inactive objects, and the name picks the hint's spline out of any others
    // in the scene.
    for (auto* s : engine::FindObjectsOfType<engine::SplineContainer>(true))
        if (s->GetGameObject().Name() == "HintPath") hint = s;
    ASSERT_NE(hint, nullptr);
    // Compares by distance, because the expected point comes from a separately computed spline
    // parameter.
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return (a - b).Magnitude() < 1e-3f; };
    EXPECT_TRUE(near(Hud().HandTf()->Position(), hint->EvaluatePosition(0.06f)));
    // The path takes 5 seconds per loop: 0.3 s gave 0.06, and these 3 s add 0.6.
    world.StepFrames(12, 0.25);  // t = 0.66
    EXPECT_TRUE(near(Hud().HandTf()->Position(), hint->EvaluatePosition(0.66f)));
    // Two seconds pass at time scale 0 and the hand must not move. The scale is then set back to
    // 1, or the later steps would stand still as well.
    engine::Time::SetTimeScale(0);
    world.StepFrames(8, 0.25);
    EXPECT_TRUE(near(Hud().HandTf()->Position(), hint->EvaluatePosition(0.66f)));
    engine::Time::SetTimeScale(1);
    world.StepFrames(8, 0.25);  // t = 1.06: the second loop
    EXPECT_TRUE(near(Hud().HandTf()->Position(), hint->EvaluatePosition(0.06f)));

    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    // The checks below expect the panels to have been switched by the time this call returns, with
    // no frame stepped.
    Hud().ButtonToPlay();
    const engine::Vector3 stopped = Hud().HandTf()->Position();
    EXPECT_FALSE(start->ActiveSelf());
    EXPECT_TRUE(Hud().PlayPanel()->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(Hud().PlayPanel()), 1.0f);  // not stepped yet
    world.StepFrames(1, 0.15);
    EXPECT_GT(Scale(Hud().PlayPanel()), 1.0f);
    world.StepFrames(1, 0.15);
    EXPECT_FLOAT_EQ(Scale(Hud().PlayPanel()), 1.0f);
    // Exact equality is meant: in the 0.3 s stepped since, a running hint would have moved on by
    // 0.06 of its path.
    EXPECT_EQ(Hud().HandTf()->Position(), stopped);  // play mode stopped the hint hand
}

TEST_F(CanvasGamePlayControllerTest, APressOnTheAimingAreaEntersItOnlyWhilePlaying) {
    BootTestLevel();
    engine::GameObject* area = nullptr;
    for (engine::GameObject* child : Hud().PlayPanel()->Children())
        if (child->Name() == "AimArea") area = child;
    ASSERT_NE(area, nullptr);
    // A fixed rectangle puts the press point (250, 250) at its centre, whatever the layout gave.
    area->GetComponent<engine::Image>()->SetScreenRect(
        {200, 200, 100, 100});  // clear of the target rows' pictures
    auto press = [] {
        engine::EventSystem::ProcessPointer(1, engine::PointerAction::Down, {250, 250});
        engine::EventSystem::ProcessPointer(1, engine::PointerAction::Up, {250, 250});
    };
    // With the panel visible the press can reach the area, so a refusal comes from the game not
    // being in play and not from a hidden object.
    Hud().PlayPanel()->SetActive(true);  // shown, but play has not started
    press();
    EXPECT_FALSE(Level().IsTriggerArea());
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    Hud().ButtonToPlay();
    press();
    // The press ends with an Up, so the entered state has to outlast the release.
    EXPECT_TRUE(Level().IsTriggerArea());
}

TEST_F(CanvasGamePlayControllerTest, ATargetCountWithoutALayoutIsRefused) {
    BootTestLevel();
    LevelTargetInfo four;
    LevelTargetData target;
    target.EmojiDataSo = Emoji("emoji_cry");
    target.NpcDataSos = {Kind("npc_woman")};
    // Four copies of one complete target leave the count as the sole reason for refusal. Layouts
    // are picked by count - 1, so an empty list has no layout either and must raise the same
    // error.
    four.LevelTargetDatas.assign(4, target);
    EXPECT_THROW(Hud().SetLevelData({Emoji("emoji_cry")}, four), engine::InvalidOperationError);
    LevelTargetInfo none;
    EXPECT_THROW(Hud().SetLevelData({Emoji("emoji_cry")}, none), engine::InvalidOperationError);
}

}  // namespace
}  // namespace game
