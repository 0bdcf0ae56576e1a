#pragma once
// The effect shown between a couple doing an emoji's action.
//
// Rules:
// - Authored: "_lifeTime" (seconds of scaled time, 0 unless set).
// - At creation (Awake) it schedules its own removal exactly as the pop-up does (see
//   EmojiWorldPopUpController.h): scaled time, itself as host, Obj::DestroySingle not forced. The
//   running level's couple watch may remove it earlier; it holds it through a weak handle, so an
//   effect already gone is not touched again.
// - Setup(position) places it at that world point and parents it under the running level's node
//   (GamePlayManager::Ins), keeping the world position, so it goes when the level goes; with no
//   running level it is only placed.
#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class EmojiCoupleObjController : public engine::Behaviour {
public:
    float LifeTime() const { return _lifeTime; }
    void Setup(engine::Vector3 position);

    void Awake() override;

    static void AuthoredFields(engine::FieldList<EmojiCoupleObjController>& fields) {
        fields.Add("_lifeTime", &EmojiCoupleObjController::_lifeTime);
    }

private:
    float _lifeTime = 0;
};

}  // namespace game
