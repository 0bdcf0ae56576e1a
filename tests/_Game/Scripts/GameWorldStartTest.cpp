// Each game World starts clean: the running level, the save record, the game's static events and
// counts of one World are gone in the next, with no reset between them.
#include <gtest/gtest.h>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GameManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "velmora/Core/Game/Game.h"

namespace game {
namespace {

class GameWorldStartTest : public gametest::GameTest {};

TEST_F(GameWorldStartTest, NothingOfTheLastGameCarriesIntoANewWorld) {
    auto& world = BootGame();
    // The singletons must exist here, or finding them null after the second boot would prove
    // nothing.
    world.StepFrames(2);
    ASSERT_TRUE(GameManager::Ins);
    ASSERT_TRUE(UserManager::Ins);
    ASSERT_TRUE(GamePlayManager::Ins);
    ASSERT_TRUE(WeaponManager::Ins);
    int heard = 0;
    // None of these listeners is removed again; the next World has to drop them.
    GamePlayManager::EmojiChangeEvent.AddEvent([&heard] { ++heard; }, 0);
    GamePlayManager::EmojiHitNpcEvent.AddEvent([&heard](const EmojiHitNpcEventInfo&) { ++heard; }, 0);
    GamePlayManager::NewCoupleEmojiEvent.AddEvent([&heard] { ++heard; }, 0);
    UICoinController::EventOnCurrentCountUpdate.AddEvent([&heard] { ++heard; }, 0);
    // The next three lines leave a count, a flag and an input request changed, with nothing
    // undoing them.
    UICoinController::Add(25);
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    velmora::Game::UserInputRequestControl().AddRequest();

    // Builds a World without the game, so no new singletons can stand in for the old ones.
    BootEmpty();
    EXPECT_FALSE(GameManager::Ins);
    EXPECT_FALSE(UserManager::Ins);
    EXPECT_FALSE(UserManager::IsInitDone());
    EXPECT_FALSE(GamePlayManager::Ins);
    EXPECT_FALSE(WeaponManager::Ins);
    EXPECT_EQ(UICoinController::CurrencyCount.Value(), 0);
    EXPECT_TRUE(AdsManager::INTER_DRAG_TO_MOVE_ENABLED);
    EXPECT_FALSE(velmora::Game::IsButtonInputPausing());
    EXPECT_EQ(GamePlayManager::EmojiChangeEvent.Count(), 0u);
    EXPECT_EQ(GamePlayManager::EmojiHitNpcEvent.Count(), 0u);
    EXPECT_EQ(GamePlayManager::NewCoupleEmojiEvent.Count(), 0u);
    EXPECT_EQ(UICoinController::EventOnCurrentCountUpdate.Count(), 0u);
    // Raising the events shows that the old listeners are out of reach, beyond the counts being 0.
    GamePlayManager::EmojiChangeEvent.Invoke();
    GamePlayManager::EmojiHitNpcEvent.Invoke(EmojiHitNpcEventInfo{});
    UICoinController::ResetCurrency();
    // `heard` is not reset on the way, so this also requires that the earlier Add(25) did not
    // raise the coin event directly.
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace game
