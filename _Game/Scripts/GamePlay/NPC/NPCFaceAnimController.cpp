/*
 * Turns named animation events into vomit and cry particle effects. ReceiveAnimationEvent maps the
 * name to a method, and each method starts its effect only if it is present and idle, then stops
 * this component's routines. StopParticles ends both effects.
 */
#include "_Game/Scripts/GamePlay/NPC/NPCFaceAnimController.h"

#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/scene/GameObject.h"

namespace game {

void NPCFaceAnimController::AuthoredFields(engine::FieldList<NPCFaceAnimController>& fields) {
    fields.Add("_vomitParticle", &NPCFaceAnimController::_vomitParticle)
        .Add("_cryParticle", &NPCFaceAnimController::_cryParticle)
        .Add("_npcVeskaController", &NPCFaceAnimController::_npcVeskaController)
        .Add("_vomitEmoji", &NPCFaceAnimController::_vomitEmoji)
        .Add("_cryEmoji", &NPCFaceAnimController::_cryEmoji);
}

void NPCFaceAnimController::DoVomit() {
    engine::ParticleSystem* vomit = _vomitParticle.Get();
    // An event that repeats while the effect plays neither restarts it nor stops any routines.
    if (!vomit || vomit->IsPlaying()) return;
    vomit->Play();
    StopAllRoutines();
}

void NPCFaceAnimController::VomitCouple() {
    DoVomit();
}

void NPCFaceAnimController::DoCry() {
    engine::ParticleSystem* cry = _cryParticle.Get();
    NpcVeskaController* owner = _npcVeskaController.Get();
    // Every condition must hold before anything changes: a missing owner, or one not in its emoji,
    // leaves the routines running too.
    if (!cry || cry->IsPlaying() || !owner || !owner->IsInEmoji()) return;
    cry->Play();
    StopAllRoutines();
}

void NPCFaceAnimController::CryCouple() {
    engine::ParticleSystem* cry = _cryParticle.Get();
    if (!cry || cry->IsPlaying()) return;
    // Activation comes first so that Play acts on an active object; DoCry does not activate it.
    cry->GetGameObject().SetActive(true);
    cry->Play();
    StopAllRoutines();
}

void NPCFaceAnimController::StopParticles() {
    for (engine::ParticleSystem* p : {_vomitParticle.Get(), _cryParticle.Get()})
        if (p) p->Stop(true);
}

// Names match exactly, including case; the result tells whether the name was one of the four, not
// whether an effect started.
bool NPCFaceAnimController::ReceiveAnimationEvent(std::string_view function) {
    if (function == "DoVomit")
        DoVomit();
    else if (function == "VomitCouple")
        VomitCouple();
    else if (function == "DoCry")
        DoCry();
    else if (function == "CryCouple")
        CryCouple();
    else
        return false;
    return true;
}

}  // namespace game
