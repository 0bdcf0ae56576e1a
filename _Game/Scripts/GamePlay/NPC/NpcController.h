#pragma once
// The abstract base of every character: its parts, its kind and the state its routines share.
//
// Rules:
// - The overridable operations are, in order, WalkAround() (does nothing here), ToCouple(toPosition,
//   lookAtPosition, otherNPC, triggerEventWhenMeet) (abstract) and CancelCoupleAction() (does nothing
//   here).
// - References to other objects are weak handles: a part that is gone reads as missing.
// - lastStopTime starts at the lowest float, so the first stop is never held back by it.
// - A character in a couple knows its partner: IsPairedWith(other) holds from ToCouple with that
//   partner until the couple ends, is cancelled or is left for a hit, so a watch of an older couple
//   can tell whether the pair it watches still stands.
#include <limits>
#include <memory>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NPCAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"
#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace game {

class NpcController : public engine::Behaviour {
public:
    engine::Transform* MoveTransform() const { return _moveTransform.Get(); }
    const std::shared_ptr<NpcDataSO>& NpcDataSo() const { return _npcData; }
    bool ShouldWalk() const { return _shouldWalk; }
    const std::shared_ptr<EmojiDataSO>& CurrentEmoji() const { return _currentEmoji; }
    bool IsHaveEmoji() const { return _currentEmoji != nullptr; }
    bool IsDoingCoupleAction() const { return _isDoingCoupleAction; }
    bool IsInCouple() const { return _isInCouple; }
    bool IsPairedWith(const NpcController& other) const { return IsPairedWith(&other); }
    // nullptr asks whether the partner is gone while the couple still stands.
    bool IsPairedWith(const NpcController* other) const {
        return _isInCouple && _couplePartner.Get() == other;
    }

    virtual void WalkAround() {}
    virtual void ToCouple(engine::Vector3 toPosition, engine::Vector3 lookAtPosition,
                          engine::Handle<NpcController> otherNPC, bool triggerEventWhenMeet) = 0;
    virtual void CancelCoupleAction() {}

protected:
    // Adds the base's authored fields to a concrete character's list.
    template <typename T>
    static void AddBaseFields(engine::FieldList<T>& fields) {
        fields.Add("_topHolder", Member<T>(&NpcController::_topHolder))
            .Add("_npcAnimController", Member<T>(&NpcController::_npcAnimController))
            .Add("_moveTransform", Member<T>(&NpcController::_moveTransform))
            .Add("_npcPathController", Member<T>(&NpcController::_npcPathController))
            .Add("_npcData", Member<T>(&NpcController::_npcData));
    }

    engine::Handle<engine::Transform> _topHolder;
    engine::Handle<NPCAnimController> _npcAnimController;
    engine::Handle<engine::Transform> _moveTransform;
    engine::Handle<NpcPathController> _npcPathController;
    std::shared_ptr<NpcDataSO> _npcData;
    bool _shouldWalk = false;
    std::shared_ptr<EmojiDataSO> _currentEmoji;
    engine::Vector3 _lastPosition;
    float lastStopTime = std::numeric_limits<float>::lowest();
    engine::RoutineHandle _emojiCoroutine;
    engine::RoutineHandle _walkCoroutine;
    engine::RoutineHandle _coupleCoroutine;
    bool _isDoingCoupleAction = false;
    bool _isInCouple = false;
    engine::TweenHandle _tween;
    bool _isLookAtPosition = false;
    engine::Vector3 _lookAtPosition;
    engine::Handle<NpcController> _couplePartner;

private:
    template <typename T, typename M>
    static M T::*Member(M NpcController::*member) {
        return member;
    }
};

}  // namespace game
