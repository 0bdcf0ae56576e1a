/*
 * Puts the pop-up at the given point and leaves its timed removal to the helper shared with the
 * couple effect.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiWorldPopUpController.h"

#include "_Game/Scripts/GamePlay/Emoji/EmojiLifeTime.h"
#include "engine/scene/Transform.h"

namespace game {

void EmojiWorldPopUpController::Awake() {
    detail::ScheduleRemoval(*this, _lifeTime);
}

void EmojiWorldPopUpController::Setup(engine::Vector3 topHolderPosition) {
    GetTransform().SetPosition(topHolderPosition);
}

}  // namespace game
