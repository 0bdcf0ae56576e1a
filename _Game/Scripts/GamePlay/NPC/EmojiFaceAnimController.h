#pragma once
// The face meshes that belong to emojis, on the emoji-face animator's object.
//
// Rules:
// - Enable(animName): the first entry whose emoji's EmojiAnimationName equals animName (exact,
//   case-sensitive) wins: every other entry's meshes are hidden, then the objects of every skinned-mesh
//   renderer under its SkinMesh (inactive ones included) are activated, and it returns true. With no
//   such entry it returns false and changes nothing.
// - Disable(): deactivates the objects of every skinned-mesh renderer under every entry's SkinMesh.
// - The animation events "DoCry", "CryCouple", "DoVomit" and "VomitCouple" reach it and do nothing.
// - Entries whose SkinMesh object or emoji is missing are skipped.
#include <memory>
#include <string_view>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

struct EmojiSkinMeshData {
    engine::Handle<engine::GameObject> SkinMesh;
    std::shared_ptr<EmojiDataSO> BelongToEmoji;

    static void AuthoredFields(engine::FieldList<EmojiSkinMeshData>& fields);
};

class EmojiFaceAnimController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    engine::Animator* Animator() const { return _animator.Get(); }
    const std::vector<EmojiSkinMeshData>& EmojiSkinMeshes() const { return _emojiSkinMeshes; }

    bool Enable(std::string_view animName);
    void Disable();

    void DoCry() {}
    void CryCouple() {}
    void DoVomit() {}
    void VomitCouple() {}
    bool ReceiveAnimationEvent(std::string_view function) override;

    static void AuthoredFields(engine::FieldList<EmojiFaceAnimController>& fields);

private:
    static void SetMeshesActive(const EmojiSkinMeshData& entry, bool active);

    engine::Handle<engine::Animator> _animator;
    std::vector<EmojiSkinMeshData> _emojiSkinMeshes;
};

}  // namespace game
