#pragma once
// A level's targets: what the player must make happen, in HUD order.
//
// Authored form (a field of LevelController):
//   {"LevelTargetDatas": [{"EmojiDataSo": "<EmojiDataSO>", "NpcDataSos": ["<NpcDataSO>", ...]}, ...]}
// One kind makes a single-character target (that kind shows the emoji), two kinds a couple target
// (a couple of those two kinds, in either order, performs the emoji). The game's content check
// refuses a level whose target names no kind or more than two (see LevelContentCheck.h).
//
// IsOk (ticked) and the HUD row are run-time state of the level copy: the level clears IsOk at its
// set-up and the HUD sets the row when it builds it.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcDataSO.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"

namespace game {

class UILevelTargetController;

struct LevelTargetData {
    std::shared_ptr<EmojiDataSO> EmojiDataSo;
    std::vector<std::shared_ptr<NpcDataSO>> NpcDataSos;
    bool IsOk = false;
    engine::Handle<game::UILevelTargetController> UILevelTargetController;

    static void AuthoredFields(engine::FieldList<LevelTargetData>& fields) {
        fields.Add("EmojiDataSo", &LevelTargetData::EmojiDataSo)
            .Add("NpcDataSos", &LevelTargetData::NpcDataSos);
    }
};

struct LevelTargetInfo {
    std::vector<LevelTargetData> LevelTargetDatas;

    static void AuthoredFields(engine::FieldList<LevelTargetInfo>& fields) {
        fields.Add("LevelTargetDatas", &LevelTargetInfo::LevelTargetDatas);
    }
};

}  // namespace game
