/*
 * Places a couple's effect in the world and leaves its timed removal to the shared helper.
 */
#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"

#include "_Game/Scripts/GamePlay/Emoji/EmojiLifeTime.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "engine/scene/Transform.h"

namespace game {

void EmojiCoupleObjController::Awake() {
    detail::ScheduleRemoval(*this, _lifeTime);
}

void EmojiCoupleObjController::Setup(engine::Vector3 position) {
    GetTransform().SetPosition(position);
    // The position is set first because the reparenting keeps the world position.
    if (GamePlayManager* level = GamePlayManager::Ins.Get())
        GetTransform().SetParent(&level->GetTransform(), true);
}

}  // namespace game
