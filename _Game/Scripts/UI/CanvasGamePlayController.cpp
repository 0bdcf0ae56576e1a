/*
 * Rebuilds the play HUD for each level and switches it from the start panel to the play panel.
 * SetLevelData clears the previous level's buttons and rows, creates the new ones, and passes the
 * lowest row's edge to PlaceAimArea, so the aiming area fits between the bar and the targets.
 * ToPlayMode then swaps the panels and ends the hint loop that OnEnable started. The buttons only
 * forward to the running level.
 */
#include "_Game/Scripts/UI/CanvasGamePlayController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/UI/UITriggerAreaController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Errors.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void CanvasGamePlayController::AuthoredFields(engine::FieldList<CanvasGamePlayController>& fields) {
    fields.Add("_handTut", &CanvasGamePlayController::_handTut)
        .Add("_emojiUIHolder", &CanvasGamePlayController::_emojiUIHolder)
        .Add("_levelTargetHolders", &CanvasGamePlayController::_levelTargetHolders)
        .Add("_bg", &CanvasGamePlayController::_bg)
        .Add("_uiTargetUIPrefab", &CanvasGamePlayController::_uiTargetUIPrefab)
        .Add("_start", &CanvasGamePlayController::_start)
        .Add("_play", &CanvasGamePlayController::_play)
        .Add("_levelText", &CanvasGamePlayController::_levelText)
        .Add("_splineContainer", &CanvasGamePlayController::_splineContainer)
        .Add("_handTf", &CanvasGamePlayController::_handTf);
}

// The back-out ease overshoots full size briefly before settling at 1. A missing panel is ignored.
void CanvasGamePlayController::ScaleIn(engine::GameObject* panel) {
    if (!panel) return;
    const engine::Vector3 from{PanelScaleFrom, PanelScaleFrom, PanelScaleFrom};
    engine::Tween::LocalScale(panel->GetTransform(), from, engine::Vector3::One(), PanelScaleDuration)
        .SetEase(engine::Ease::OutBack);
}

// Writes into levelTargetInfo as well as reading it: each target receives a pointer to the row
// made for it. The target count is checked only after the start panel and emoji buttons are set
// up, so a throw leaves those in place with every row slot being emptied.
void CanvasGamePlayController::SetLevelData(const std::vector<std::shared_ptr<EmojiDataSO>>& levelDataList,
                                            LevelTargetInfo& levelTargetInfo) {
    HideHandTut();
    if (UILocalizedText* label = _levelText.Get()) {
        if (UserManager* user = UserManager::Ins.Get())
            label->SetArguments({std::to_string(user->UserData().LevelData.CurrentLevel)});
        label->RefreshString();
    }
    velmora::Obj::SetActive(_start.Get(), true);
    ScaleIn(_start.Get());
    velmora::Obj::SetActive(_play.Get(), false);

    if (engine::Transform* holder = _emojiUIHolder.Get()) {
        for (engine::GameObject* child : holder->GetGameObject().Children())
            if (child != _bg.Get()) velmora::Obj::DestroySingle(child, false);
        // The new buttons are collected here because the destroys are deferred: the holder's child
        // list may still contain the old ones, which would distort the count and the cells.
        std::vector<engine::GameObject*> buttons;
        for (const auto& emoji : levelDataList)
            if (auto button = emoji ? emoji->UIEmojiControllerPrefab() : nullptr)
                buttons.push_back(&engine::Instantiate(button, &holder->GetGameObject()));
        PlaceEmojiButtons(holder->GetGameObject(), buttons);
    }

    // All layouts are emptied, not just the one about to be used, since the previous level may
    // have had a different target count.
    for (const HolderInfo& layout : _levelTargetHolders)
        for (const auto& slot : layout.Value) velmora::MonoExtension::DestroyAllChild(slot, false);

    auto& targets = levelTargetInfo.LevelTargetDatas;
    const std::size_t count = targets.size();
    // Zero is tested first because count - 1 would wrap around on an unsigned value. Three targets
    // need entry 2 to exist and to hold at least three slots.
    if (count == 0 || count > _levelTargetHolders.size() ||
        _levelTargetHolders[count - 1].Value.size() < count)
        throw engine::InvalidOperationError("The play HUD has no row layout for " + std::to_string(count) +
                                            " targets.");
    const HolderInfo& layout = _levelTargetHolders[count - 1];
    // The aiming area reaches up to the lowest row; with no row it reaches the top.
    float lowestRow = 1;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* slot = layout.Value[i].Get();
        // A skipped slot does not move the later rows up, as their shift depends on i alone.
        if (!slot || !_uiTargetUIPrefab) continue;
        engine::GameObject& made = engine::Instantiate(_uiTargetUIPrefab, &slot->GetGameObject());
        if (engine::RectTransform* rect = made.GetComponent<engine::RectTransform>()) {
            // The template authors the top row; row i sits i row heights below it.
            const engine::Vector2 lo = rect->AnchorMin();
            const engine::Vector2 hi = rect->AnchorMax();
            // Example: a top row authored from 0.9 to 1.0 has height 0.1, so row 2 moves down by
            // 0.2 and spans 0.7 to 0.8.
            const float shift = (hi.y - lo.y) * static_cast<float>(i);
            rect->SetAnchorMin({lo.x, lo.y - shift});
            rect->SetAnchorMax({hi.x, hi.y - shift});
            // Slot anchors and the aiming area's anchors are compared directly, which holds only
            // while their parent rectangles cover the same area.
            lowestRow = std::min(lowestRow, lo.y - shift);
        }
        UILevelTargetController* row = made.GetComponent<UILevelTargetController>();
        if (!row) continue;
        row->Setup(targets[i].EmojiDataSo, targets[i].NpcDataSos);
        targets[i].UILevelTargetController = row;
    }
    PlaceAimArea(lowestRow);
}

void CanvasGamePlayController::PlaceEmojiButtons(engine::GameObject& holder,
                                                 const std::vector<engine::GameObject*>& buttons) {
    // Also keeps the division by the button count below from dividing by zero.
    if (buttons.empty()) return;
    engine::RectTransform* holderRect = holder.GetComponent<engine::RectTransform>();
    const engine::Rect bar = holderRect ? holderRect->Calculate()
                                        : engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                                                       static_cast<float>(engine::Screen::Height()));
    const float count = static_cast<float>(buttons.size());
    // The tighter of cell width and bar height decides. A 600 x 100 bar with 4 buttons gives
    // min(150, 100) x 0.8 = 80; with 8 buttons it gives min(75, 100) x 0.8 = 60.
    const float side = std::min(bar.width / count, bar.height) * EmojiCellShare;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::RectTransform* rect = buttons[i]->GetComponent<engine::RectTransform>();
        if (!rect) rect = &buttons[i]->AddComponent<engine::RectTransform>();
        // With 4 buttons the centres lie at 0.125, 0.375, 0.625 and 0.875 of the bar's width.
        const engine::Vector2 centre{(static_cast<float>(i) + 0.5f) / count, 0.5f};
        rect->SetAnchorMin(centre);
        rect->SetAnchorMax(centre);
        rect->SetPivot({0.5f, 0.5f});
        // Both anchors sit on one point, so the size delta is the button's full size, not an
        // addition to a stretched area.
        rect->SetSizeDelta({side, side});
        rect->SetAnchoredPosition({0, 0});
    }
}

void CanvasGamePlayController::PlaceAimArea(float lowestRow) {
    engine::GameObject* play = _play.Get();
    // The search includes inactive objects because SetLevelData has just hidden the play panel.
    UITriggerAreaController* area =
        play ? play->GetComponentInChildren<UITriggerAreaController>(true) : nullptr;
    engine::RectTransform* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Transform* holder = _emojiUIHolder.Get();
    const engine::RectTransform* bar = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
    // Without a bar rectangle the area keeps its authored bottom edge.
    const float bottom = bar ? bar->AnchorMax().y : rect->AnchorMin().y;
    rect->SetAnchorMin({rect->AnchorMin().x, bottom});
    // The top never goes below the bottom: with a bar top of 0.15, a lowest row at 0.7 gives 0.15
    // to 0.7, while one at 0.1 gives an area of zero height.
    rect->SetAnchorMax({rect->AnchorMax().x, std::max(lowestRow, bottom)});
}

void CanvasGamePlayController::ToPlayMode() {
    // The hint loop starts again only from OnEnable; SetLevelData shows the start panel but does
    // not restart it.
    StopAllRoutines();
    velmora::Obj::SetActive(_start.Get(), false);
    velmora::Obj::SetActive(_play.Get(), true, false);
    ScaleIn(_play.Get());
}

void CanvasGamePlayController::ShowTutHand() {
    velmora::Obj::SetActive(_handTut.Get(), true);
}

void CanvasGamePlayController::HideHandTut() {
    velmora::Obj::SetActive(_handTut.Get(), false);
}

void CanvasGamePlayController::ButtonToPlay() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->ToPlay();
}

void CanvasGamePlayController::ButtonEnterTriggerArea() {
    if (GamePlayManager* level = GamePlayManager::Ins.Get()) level->EnterTriggerArea();
}

void CanvasGamePlayController::OnEnable() {
    StartRoutine(IeTut());
}

// Never finishes by itself; it runs until the routine is stopped. The hand and path are looked up
// again each frame, so either may be missing for a while without ending the loop.
engine::Routine CanvasGamePlayController::IeTut() {
    double t = 0;
    for (;;) {
        // Placing the hand before the first wait puts it at the path's start straight away. The
        // remainder is taken in double before narrowing, so precision holds as t grows.
        if (engine::Transform* hand = _handTf.Get())
            if (engine::SplineContainer* path = _splineContainer.Get())
                hand->SetPosition(path->EvaluatePosition(static_cast<float>(std::fmod(t, 1.0))));
        co_await engine::NextFrame{};
        // After 7 s of scaled time t is 1.4, which puts the hand at 0.4 of the path. At a time
        // scale of 0 it stands still.
        t += engine::Time::DeltaTime() / HintLoopSeconds;
    }
}

}  // namespace game
