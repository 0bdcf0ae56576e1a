#include "_Game/Scripts/UI/CanvasVictoryController.h"

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

namespace game {

void CanvasVictoryController::OnEnable() {
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowMrec("victory");
}

void CanvasVictoryController::OnDisable() {
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->HideMrec();
}

void CanvasVictoryController::ButtonClaim() {
    const auto claim = engine::Action<>::Bind<&CanvasVictoryController::OnClaim>(this);
    if (AdsManager* ads = AdsManager::Ins.Get())
        ads->ShowInter("level_win", claim);
    else
        OnClaim();
}

void CanvasVictoryController::OnClaim() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ToHome();
}

}  // namespace game
