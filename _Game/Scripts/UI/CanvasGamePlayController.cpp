#include "_Game/Scripts/UI/CanvasGamePlayController.h"

#include "engine/core/Errors.h"

namespace game {

void CanvasGamePlayController::HideHandTut() {
    throw engine::NotImplementedError("CanvasGamePlayController.HideHandTut is not built yet.");
}

}  // namespace game
