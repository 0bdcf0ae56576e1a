#pragma once
// A character's animators: body, face and emoji face, driven together.
//
// Rules:
// - Walk() / Stop(): on each of the three animators, every trigger is reset and then "walk" / "stop"
//   is set; the plain face is shown and the emoji-face meshes are hidden.
// - SetAnimName(name): the trigger name is force-set on the three animators; then the plain face is
//   shown exactly when the emoji face has no meshes for that name (EmojiFaceAnimController::Enable
//   returns false), so an emoji with face meshes shows only them.
// - SetCouple(value): the bool "couple" on the three animators.
// - A missing animator, plain face or emoji-face component is skipped.
#include <string_view>

#include "_Game/Scripts/GamePlay/NPC/EmojiFaceAnimController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class NPCAnimController : public engine::Behaviour {
public:
    engine::Animator* BodyAnimator() const { return _bodyAnimator.Get(); }
    engine::Animator* FaceAnimator() const { return _faceAnimator.Get(); }
    engine::Animator* _faceEmojiAnimator() const;
    engine::GameObject* Normal() const { return _normal.Get(); }
    EmojiFaceAnimController* GetEmojiFaceAnimController() const { return _emojiFaceAnimController.Get(); }

    void Walk();
    void Stop();
    void SetAnimName(std::string_view emojiAnimationName);
    void SetCouple(bool value);

    static void AuthoredFields(engine::FieldList<NPCAnimController>& fields);

private:
    template <typename F>
    void ForEachAnimator(F&& f) const;
    void ForceTrigger(std::string_view name);
    void ShowNormal(bool shown);

    engine::Handle<engine::Animator> _bodyAnimator;
    engine::Handle<engine::Animator> _faceAnimator;
    engine::Handle<engine::GameObject> _normal;
    engine::Handle<EmojiFaceAnimController> _emojiFaceAnimController;
};

}  // namespace game
