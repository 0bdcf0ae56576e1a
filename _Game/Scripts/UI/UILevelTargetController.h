#pragma once
// One target row of the play HUD: the pictures of the target's character kinds showing its emoji,
// and a tick shown once the target is met.
//
// Rules:
// - Authored: "_levelTargetHolders" (layouts: entry 0 for a one-kind target, entry 1 for a two-kind
//   target; each {"Holder": {"object": ...}, "ImgRenders": [{"object": ...}, ...]}) and "_tickGo".
// - Setup(emoji, kinds): layout 0 for at most one kind, else layout 1; every layout's holder is
//   hidden, then the chosen one shown; image i shows kind i's sprite for the emoji (the kind's
//   per-emoji setting) at the sprite's native size. A layout or image the row lacks throws
//   engine::InvalidOperationError (the game's content check refuses such rows at load).
// - ToComplete() shows the tick.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"

namespace game {

struct LevelTargetHolderData {
    engine::Handle<engine::GameObject> Holder;
    std::vector<engine::Handle<engine::Image>> ImgRenders;

    static void AuthoredFields(engine::FieldList<LevelTargetHolderData>& fields) {
        fields.Add("Holder", &LevelTargetHolderData::Holder)
            .Add("ImgRenders", &LevelTargetHolderData::ImgRenders);
    }
};

class UILevelTargetController : public engine::Behaviour {
public:
    const std::vector<LevelTargetHolderData>& LevelTargetHolders() const { return _levelTargetHolders; }
    engine::GameObject* TickGo() const { return _tickGo.Get(); }

    void Setup(const std::shared_ptr<EmojiDataSO>& emojiDataSo,
               const std::vector<std::shared_ptr<NpcDataSO>>& npcDataSOs);
    void ToComplete();

    static void AuthoredFields(engine::FieldList<UILevelTargetController>& fields) {
        fields.Add("_levelTargetHolders", &UILevelTargetController::_levelTargetHolders)
            .Add("_tickGo", &UILevelTargetController::_tickGo);
    }

private:
    std::vector<LevelTargetHolderData> _levelTargetHolders;
    engine::Handle<engine::GameObject> _tickGo;
};

// A component with no behaviour that characters' per-emoji settings may name; nothing uses it.
class UINpcLevelTargetController : public engine::Behaviour {};

}  // namespace game
