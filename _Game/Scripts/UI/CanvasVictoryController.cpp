#include "_Game/Scripts/UI/CanvasVictoryController.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"

namespace game {

void CanvasVictoryController::Awake() {
    if (engine::Button* claim = _claimButton.Get())
        claim->OnClick().Add(engine::Action<>::Bind<&CanvasVictoryController::ButtonClaim>(this));
}

void CanvasVictoryController::ButtonClaim() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ToHome();
}

}  // namespace game
