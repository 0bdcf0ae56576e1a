/*
 * Switches between sets of face meshes, one set per emoji, by activating and deactivating the
 * objects that carry skinned-mesh renderers. Enable picks the set by animation name and Disable
 * hides all sets; both go through one recursive walk below the entry's SkinMesh object.
 */
#include "_Game/Scripts/GamePlay/NPC/EmojiFaceAnimController.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void EmojiSkinMeshData::AuthoredFields(engine::FieldList<EmojiSkinMeshData>& fields) {
    fields.Add("SkinMesh", &EmojiSkinMeshData::SkinMesh)
        .Add("BelongToEmoji", &EmojiSkinMeshData::BelongToEmoji);
}

void EmojiFaceAnimController::AuthoredFields(engine::FieldList<EmojiFaceAnimController>& fields) {
    fields.Add("_animator", &EmojiFaceAnimController::_animator)
        .Add("_emojiSkinMeshes", &EmojiFaceAnimController::_emojiSkinMeshes);
}

namespace {

// Walks the tree by hand rather than collecting the renderers, so a walk or stop allocates nothing.
void SetMeshObjectsActive(engine::Transform& node, bool active) {
    // Only objects that carry a skinned mesh are switched, so plain grouping nodes keep their
    // state. The walk continues below a deactivated node, which is how inactive meshes are found
    // again.
    if (node.GetGameObject().GetComponent<engine::SkinnedMeshRenderer>())
        node.GetGameObject().SetActive(active);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) SetMeshObjectsActive(node.GetChild(i), active);
}

}  // namespace

void EmojiFaceAnimController::SetMeshesActive(const EmojiSkinMeshData& entry, bool active) {
    engine::GameObject* holder = entry.SkinMesh.Get();
    if (!holder) return;
    SetMeshObjectsActive(holder->GetTransform(), active);
}

bool EmojiFaceAnimController::Enable(std::string_view animName) {
    for (const auto& entry : _emojiSkinMeshes) {
        if (!entry.BelongToEmoji || entry.BelongToEmoji->EmojiAnimationName() != animName) continue;
        // Hiding comes after the match, so an unknown name leaves the faces alone, and before
        // showing, so the chosen meshes end up active.
        Disable();
        SetMeshesActive(entry, true);
        return true;
    }
    return false;
}

void EmojiFaceAnimController::Disable() {
    for (const auto& entry : _emojiSkinMeshes) SetMeshesActive(entry, false);
}

// Returns true for the names it knows although nothing is played; any other name gives false.
bool EmojiFaceAnimController::ReceiveAnimationEvent(std::string_view function) {
    return function == "DoCry" || function == "CryCouple" || function == "DoVomit" ||
           function == "VomitCouple";
}

}  // namespace game
