#pragma once
// A character's vomit and cry effects, played by the face animations' events.
//
// Rules (the receivers are called by animation events, never by code):
// - "DoVomit" / "VomitCouple": when the vomit effect is not playing, play it and stop every routine
//   running on this component.
// - "DoCry": the same for the cry effect, only while the owning character shows a fresh hit
//   (NpcVeskaController::IsInEmoji); without a live owner it does nothing.
// - "CryCouple": when the cry effect is not playing, activate its object and play it (no emoji
//   condition), then stop every routine on this component.
// - StopParticles(): stops both effects, children included. A missing effect is skipped.
#include <memory>
#include <string_view>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class NpcVeskaController;

class NPCFaceAnimController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    void DoVomit();
    void VomitCouple();
    void DoCry();
    void CryCouple();
    void StopParticles();
    bool ReceiveAnimationEvent(std::string_view function) override;

    engine::ParticleSystem* VomitParticle() const { return _vomitParticle.Get(); }
    engine::ParticleSystem* CryParticle() const { return _cryParticle.Get(); }

    static void AuthoredFields(engine::FieldList<NPCFaceAnimController>& fields);

private:
    engine::Handle<engine::ParticleSystem> _vomitParticle;
    engine::Handle<engine::ParticleSystem> _cryParticle;
    engine::Handle<NpcVeskaController> _npcVeskaController;
    std::shared_ptr<EmojiDataSO> _vomitEmoji;
    std::shared_ptr<EmojiDataSO> _cryEmoji;
};

}  // namespace game
