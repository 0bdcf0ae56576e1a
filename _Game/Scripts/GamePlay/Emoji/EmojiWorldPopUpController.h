#pragma once
// The pop-up shown over a character that takes an emoji.
//
// Rules:
// - Authored: "_lifeTime" (seconds of scaled time, 0 unless set).
// - At creation (Awake) it schedules its own removal after _lifeTime seconds of scaled time on the
//   scheduler, with itself as host (Obj::DestroySingle, not forced: destroyed at the end of that
//   frame). So it stands still while the time scale is 0, and a life time of 0 (or less) removes it in
//   the frame of its creation. Without a scheduler nothing is scheduled (logged as an error).
// - Setup(topHolderPosition) places it at that world point. Its creator parents it under the running
//   level, so it also goes when the level goes.
#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class EmojiWorldPopUpController : public engine::Behaviour {
public:
    float LifeTime() const { return _lifeTime; }
    void Setup(engine::Vector3 topHolderPosition);

    void Awake() override;

    static void AuthoredFields(engine::FieldList<EmojiWorldPopUpController>& fields) {
        fields.Add("_lifeTime", &EmojiWorldPopUpController::_lifeTime);
    }

private:
    float _lifeTime = 0;
};

}  // namespace game
