/*
 * Checks how the coin label follows the saved coins while others are still flying. CurrencyCount
 * holds the coins in flight, and while it is above zero the label stands still. Once it is back to
 * zero, a gain counts up over half a second of scaled time, whereas a loss shows at once. The
 * tests set a saved amount with ShowSaved, stage a win with Win, and read the label's text frame
 * by frame.
 */
#include "_Game/Scripts/UI/UICoinController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "engine/scene/Time.h"
#include "tests/_Game/support/LevelTestSupport.h"

namespace game {
namespace {

class UICoinControllerTest : public leveltest::LevelTest {
protected:
    static UICoinController& Label() { return *velmora::Obj::GetSingle<UICoinController>(true); }
    static std::string Shown() { return Label().GetGameObject().GetComponent<engine::Text>()->GetText(); }
    static CanvasFloatingController& Floating() {
        return *velmora::Obj::GetSingle<CanvasFloatingController>(true);
    }
    // The saved coins as a label shows them on enable.
    void ShowSaved(std::int32_t count) {
        // Sets the count directly and then refreshes the label with false, so the amount shows at
        // once without counting up.
        Record().CurrencyData.Count = count;
        Label().UpdateUI(false);
    }
    // The coin flow of a win: 100 saved and 100 in flight.
    static void Win() {
        // The coins in flight come first. If the saved gain came before them, the label would see
        // no coins flying and start to count too early.
        UICoinController::Add(100);
        Record().CurrencyData.Add(100, "win");
    }
};

TEST_F(UICoinControllerTest, TheLabelHoldsUntilTheFirstCoinLandsThenCountsUpInHalfASecond) {
    auto& world = BootAtLevel(1);
    ShowSaved(250);
    ASSERT_EQ(Shown(), "250");
    Win();
    EXPECT_EQ(Shown(), "250");
    EXPECT_EQ(UICoinController::CurrencyCount, 100);

    Floating().PlayMoneyParticle();
    std::vector<int> shown;
    const double travel = 0.8;  // the authored flight of the first coin
    while (UICoinController::CurrencyCount > 0) {
        // Bounds the loop, which would otherwise run forever if the coins did not land.
        ASSERT_LT(engine::Time::TimeAsDouble(), 5.0);
        world.StepFrames(1, 0.05);
        shown.push_back(std::stoi(Shown()));
    }
    EXPECT_EQ(shown.back(), 250) << "the label moves only from the next frame on";
    for (int value : shown) EXPECT_EQ(value, 250);
    // A flight of 0.8 s in frames of 0.05 s takes 16 frames; one is taken off as slack.
    EXPECT_GE(shown.size(), static_cast<std::size_t>(travel / 0.05) - 1);

    // 0.5 s of scaled time, never down: 10 frames of 0.05 s.
    std::vector<int> counting;
    for (int i = 0; i < 10; ++i) {
        world.StepFrames(1, 0.05);
        counting.push_back(std::stoi(Shown()));
    }
    for (std::size_t i = 1; i < counting.size(); ++i) EXPECT_GE(counting[i], counting[i - 1]);
    EXPECT_GT(counting.front(), 250);
    // Index 8 is the ninth frame, at 0.45 s, so the count must still be short of 350; the tenth
    // frame completes it.
    EXPECT_LT(counting[8], 350);
    EXPECT_EQ(counting.back(), 350);
}

TEST_F(UICoinControllerTest, TheCountUpStandsStillWhileTheGameIsPaused) {
    auto& world = BootAtLevel(1);
    ShowSaved(250);
    Win();
    UICoinController::ResetCurrency();  // the first coin lands
    world.StepFrames(2, 0.05);
    const std::string during = Shown();
    engine::Time::SetTimeScale(0);
    // Four times the length of a count-up, so one running on real time would have finished.
    world.Simulate(2.0, 0.05);
    EXPECT_EQ(Shown(), during);
    engine::Time::SetTimeScale(1);
    world.Simulate(0.5, 0.05);
    EXPECT_EQ(Shown(), "350");
}

TEST_F(UICoinControllerTest, ASavedChangeMovesTheLabelOnlyWithNoCoinsInFlightAndNeverCountsDown) {
    auto& world = BootAtLevel(1);
    ShowSaved(900);
    Record().CurrencyData.Remove(500, "buy");  // a purchase drops the label at once
    EXPECT_EQ(Shown(), "400");
    Record().CurrencyData.Add(100, "gift");  // a gain counts up
    EXPECT_EQ(Shown(), "400");
    world.Simulate(0.5, 0.05);
    EXPECT_EQ(Shown(), "500");

    Win();
    Record().CurrencyData.Add(50, "more");  // coins fly: the label holds
    // The saved amount is 500 + 100 + 50 = 650 by now, yet the label stays at 500 because the
    // win's coins have not landed.
    world.Simulate(1.0, 0.05);
    EXPECT_EQ(Shown(), "500");
}

TEST_F(UICoinControllerTest, ADisabledLabelHearsNothingAndAnEnabledOneShowsTheSavedCountAtOnce) {
    auto& world = BootAtLevel(1);
    ShowSaved(100);
    Label().GetGameObject().SetActive(false);
    Record().CurrencyData.Add(200, "gift");
    UICoinController::ResetCurrency();
    world.Simulate(1.0, 0.05);
    EXPECT_EQ(Shown(), "100");
    Label().GetGameObject().SetActive(true);
    // Read without stepping a frame: enabling shows 100 + 200 = 300 directly, with no count-up.
    EXPECT_EQ(Shown(), "300");
}

TEST_F(UICoinControllerTest, TwoWinsWithoutAClaimAreReleasedTogetherByTheNextLevelsFlyIn) {
    auto& world = BootAtLevel(1);
    ShowSaved(0);
    Win();
    Win();
    EXPECT_EQ(UICoinController::CurrencyCount, 200);
    Level().ToHome();
    // Changing level does not drop the 2 x 100 coins in flight; they are let go within the next
    // two seconds.
    world.StepFrames(1);
    EXPECT_EQ(UICoinController::CurrencyCount, 200);
    EXPECT_TRUE(world.RunUntil([] { return UICoinController::CurrencyCount == 0; }, 2.0));
    world.Simulate(0.6, 0.05);
    EXPECT_EQ(Shown(), "200");
}

}  // namespace
}  // namespace game
