#pragma once
// The play HUD: a start panel (level label, a hint hand looping a path) before play, then the play
// panel: one button per emoji of the level, the aiming area and one row per level target.
//
// Rules:
// - Authored: "_handTut" (the emoji tutorial hand), "_emojiUIHolder" (parent of the emoji buttons,
//   also holding "_bg", which is never removed), "_levelTargetHolders" (slot layouts: entry n - 1
//   serves a level with n targets; each {"Value": [{"object": slot}, ...]}), "_uiTargetUIPrefab"
//   (the row template), "_start", "_play", "_levelText" (UILocalizedText; its one argument is the
//   level), "_splineContainer" (the hint path) and "_handTf" (the hint hand). The start panel's button is a
//   ButtonController whose authored click calls ButtonToPlay, so it obeys the input gates.
// - SetLevelData(emojis, targets): hides the tutorial hand; the label shows the save record's
//   CurrentLevel; shows the start panel, scaling it from 0.8 to 1 in 0.3 s (back-out ease, scaled
//   time); hides the play panel; removes every emoji button (each child of the holder but the
//   background; deferred destroys); creates one button per emoji, in order; empties every slot of
//   every layout; then, in the layout for the target count, creates a row in slot i for target i,
//   sets it up with the target's emoji and kinds and stores it in the target. A target count with no
//   layout, or with fewer slots than targets, throws engine::InvalidOperationError (the game's
//   content check refuses such levels at load).
// - Layout (engine/ui/RectTransform.h): the bar ("_emojiUIHolder"), the aiming area and the top row
//   (the row template's root) are authored rectangles, all in the same parent rectangle (the canvas,
//   which is the screen). SetLevelData places what depends on the level's counts:
//     emoji button i of n   a square of side min(bar width / n, bar height) x EmojiCellShare, the bar's
//                           size when the buttons are made, centred in the i-th of n equal cells of the
//                           bar (anchored at the cell's centre; a button without a RectTransform gets one);
//     target row i          the authored row moved down by i row heights (rows stacked from the top);
//     the aiming area       from the bar's top to the lowest row's bottom (to the top with no row),
//                           as wide as authored.
// - ToPlayMode(): stops the HUD's routines (the hint hand), hides the start panel, shows the play
//   panel (no hooks) and scales it from 0.8 to 1 in 0.3 s (back-out ease, scaled time).
// - ShowTutHand() / HideHandTut() show / hide the tutorial hand.
// - ButtonToPlay(): the running level's ToPlay(); ButtonEnterTriggerArea(): its EnterTriggerArea();
//   both do nothing without a running level.
// - Hint hand (IeTut, started at every enable): t from 0, each frame t += scaled delta / 5, and the
//   hand is placed at the path's point at t mod 1: one loop per 5 s of scaled time.
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "_Game/Scripts/GamePlay/Level/LevelTargetInfo.h"
#include "_Game/Scripts/UI/UILevelTargetController.h"
#include "_Game/Scripts/UI/UILocalizedText.h"
#include "engine/core/Object.h"
#include "engine/geometry/SplineContainer.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"

namespace game {

struct HolderInfo {
    std::vector<engine::Handle<engine::Transform>> Value;

    static void AuthoredFields(engine::FieldList<HolderInfo>& fields) {
        fields.Add("Value", &HolderInfo::Value);
    }
};

class CanvasGamePlayController : public engine::Behaviour {
public:
    static constexpr float PanelScaleFrom = 0.8f;
    static constexpr float PanelScaleDuration = 0.3f;
    static constexpr float HintLoopSeconds = 5.0f;
    static constexpr float EmojiCellShare = 0.8f;

    void SetLevelData(const std::vector<std::shared_ptr<EmojiDataSO>>& levelDataList,
                      LevelTargetInfo& levelTargetInfo);
    void ToPlayMode();
    void ShowTutHand();
    void HideHandTut();
    void ButtonToPlay();
    void ButtonEnterTriggerArea();

    engine::GameObject* HandTut() const { return _handTut.Get(); }
    engine::Transform* EmojiUIHolder() const { return _emojiUIHolder.Get(); }
    const std::vector<HolderInfo>& LevelTargetHolders() const { return _levelTargetHolders; }
    engine::GameObject* StartPanel() const { return _start.Get(); }
    engine::GameObject* PlayPanel() const { return _play.Get(); }
    UILocalizedText* LevelText() const { return _levelText.Get(); }
    engine::Transform* HandTf() const { return _handTf.Get(); }

    static void AuthoredFields(engine::FieldList<CanvasGamePlayController>& fields);

protected:
    void OnEnable() override;

private:
    engine::Routine IeTut();
    static void ScaleIn(engine::GameObject* panel);
    static void PlaceEmojiButtons(engine::GameObject& holder,
                                  const std::vector<engine::GameObject*>& buttons);
    void PlaceAimArea(float lowestRow);

    engine::Handle<engine::GameObject> _handTut;
    engine::Handle<engine::Transform> _emojiUIHolder;
    std::vector<HolderInfo> _levelTargetHolders;
    engine::Handle<engine::GameObject> _bg;
    std::shared_ptr<const engine::Template> _uiTargetUIPrefab;
    engine::Handle<engine::GameObject> _start;
    engine::Handle<engine::GameObject> _play;
    engine::Handle<UILocalizedText> _levelText;
    engine::Handle<engine::SplineContainer> _splineContainer;
    engine::Handle<engine::Transform> _handTf;
};

}  // namespace game
