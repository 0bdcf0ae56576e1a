/*
 * Sends one animation command to up to three animators and keeps the plain face and the emoji-face
 * meshes in step with it. Walk, Stop and SetAnimName all force a trigger first and then decide
 * which face is visible; SetCouple only sets a flag.
 */
#include "_Game/Scripts/GamePlay/NPC/NPCAnimController.h"

#include "engine/scene/GameObject.h"
#include "velmora/Core/Animation/AnimationExtension.h"

namespace game {

void NPCAnimController::AuthoredFields(engine::FieldList<NPCAnimController>& fields) {
    fields.Add("_bodyAnimator", &NPCAnimController::_bodyAnimator)
        .Add("_faceAnimator", &NPCAnimController::_faceAnimator)
        .Add("_normal", &NPCAnimController::_normal)
        .Add("_emojiFaceAnimController", &NPCAnimController::_emojiFaceAnimController);
}

engine::Animator* NPCAnimController::_faceEmojiAnimator() const {
    EmojiFaceAnimController* face = _emojiFaceAnimController.Get();
    return face ? face->Animator() : nullptr;
}

// The template is defined here because only this file's methods use it. Handles are resolved on
// every call, so a part that has gone away is skipped from then on.
template <typename F>
void NPCAnimController::ForEachAnimator(F&& f) const {
    for (engine::Animator* a : {_bodyAnimator.Get(), _faceAnimator.Get(), _faceEmojiAnimator()})
        if (a) f(*a);
}

void NPCAnimController::ForceTrigger(std::string_view name) {
    ForEachAnimator([name](engine::Animator& a) { velmora::AnimationExtension::ForceSetTrigger(a, name); });
}

void NPCAnimController::ShowNormal(bool shown) {
    if (engine::GameObject* normal = _normal.Get()) normal->SetActive(shown);
}

void NPCAnimController::Walk() {
    ForceTrigger("walk");
    ShowNormal(true);
    if (EmojiFaceAnimController* face = _emojiFaceAnimController.Get()) face->Disable();
}

void NPCAnimController::Stop() {
    ForceTrigger("stop");
    ShowNormal(true);
    if (EmojiFaceAnimController* face = _emojiFaceAnimController.Get()) face->Disable();
}

void NPCAnimController::SetAnimName(std::string_view emojiAnimationName) {
    ForceTrigger(emojiAnimationName);
    EmojiFaceAnimController* face = _emojiFaceAnimController.Get();
    // Enable does the switching as well as answering whether meshes exist. Without an emoji-face
    // component the condition short-circuits to false and the plain face is shown.
    ShowNormal(!(face && face->Enable(emojiAnimationName)));
}

void NPCAnimController::SetCouple(bool value) {
    ForEachAnimator([value](engine::Animator& a) { a.SetBool("couple", value); });
}

}  // namespace game
