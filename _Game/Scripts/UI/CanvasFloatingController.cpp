#include "_Game/Scripts/UI/CanvasFloatingController.h"

#include "_Game/Scripts/UI/UICoinController.h"

namespace game {

void CanvasFloatingController::PlayMoneyParticle() {
    UICoinController::ResetCurrency();
}

}  // namespace game
