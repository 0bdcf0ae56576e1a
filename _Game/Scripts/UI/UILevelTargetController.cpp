/*
 * Fills one target row by choosing a layout from the number of kinds and pairing images with kinds
 * by index. Setup makes its two checks before it touches the scene, so a call that they stop
 * leaves the row as it was. The tick is separate: Setup neither shows nor hides it.
 */
#include "_Game/Scripts/UI/UILevelTargetController.h"

#include <string>

#include "engine/core/Errors.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void UILevelTargetController::Setup(const std::shared_ptr<EmojiDataSO>& emojiDataSo,
                                    const std::vector<std::shared_ptr<NpcDataSO>>& npcDataSOs) {
    // Three kinds also choose layout 1, and then throw below unless it has three images.
    const std::size_t chosen = npcDataSOs.size() <= 1 ? 0 : 1;
    if (chosen >= _levelTargetHolders.size())
        throw engine::InvalidOperationError("The target row has no layout " + std::to_string(chosen) + ".");
    const LevelTargetHolderData& layout = _levelTargetHolders[chosen];
    if (npcDataSOs.size() > layout.ImgRenders.size())
        throw engine::InvalidOperationError("The target row's layout " + std::to_string(chosen) + " has " +
                                            std::to_string(layout.ImgRenders.size()) + " images for " +
                                            std::to_string(npcDataSOs.size()) + " kinds.");
    for (const auto& each : _levelTargetHolders) velmora::Obj::SetActive(each.Holder.Get(), false);
    velmora::Obj::SetActive(layout.Holder.Get(), true);
    for (std::size_t i = 0; i < npcDataSOs.size(); ++i) {
        engine::Image* image = layout.ImgRenders[i].Get();
        // A missing image or kind skips its own index only, so later pairs stay aligned.
        if (!image || !npcDataSOs[i]) continue;
        image->SetSprite(npcDataSOs[i]->NpcEmojiSettingInfo().GetEmojiSettingData(emojiDataSo).Sprite);
        image->SetNativeSize();
    }
}

void UILevelTargetController::ToComplete() {
    velmora::Obj::SetActive(_tickGo.Get(), true);
}

}  // namespace game
