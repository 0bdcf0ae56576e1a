#include "_Game/Scripts/UI/CanvasGamePlayController.h"

#include <cmath>
#include <string>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Errors.h"
#include "engine/scene/Time.h"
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

void CanvasGamePlayController::ScaleIn(engine::GameObject* panel) {
    if (!panel) return;
    const engine::Vector3 from{PanelScaleFrom, PanelScaleFrom, PanelScaleFrom};
    engine::Tween::LocalScale(panel->GetTransform(), from, engine::Vector3::One(), PanelScaleDuration)
        .SetEase(engine::Ease::OutBack);
}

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
        for (const auto& emoji : levelDataList)
            if (auto button = emoji ? emoji->UIEmojiControllerPrefab() : nullptr)
                engine::Instantiate(button, &holder->GetGameObject());
    }

    for (const HolderInfo& layout : _levelTargetHolders)
        for (const auto& slot : layout.Value) velmora::MonoExtension::DestroyAllChild(slot, false);

    auto& targets = levelTargetInfo.LevelTargetDatas;
    const std::size_t count = targets.size();
    if (count == 0 || count > _levelTargetHolders.size() ||
        _levelTargetHolders[count - 1].Value.size() < count)
        throw engine::InvalidOperationError("The play HUD has no row layout for " + std::to_string(count) +
                                            " targets.");
    const HolderInfo& layout = _levelTargetHolders[count - 1];
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* slot = layout.Value[i].Get();
        if (!slot || !_uiTargetUIPrefab) continue;
        engine::GameObject& made = engine::Instantiate(_uiTargetUIPrefab, &slot->GetGameObject());
        UILevelTargetController* row = made.GetComponent<UILevelTargetController>();
        if (!row) continue;
        row->Setup(targets[i].EmojiDataSo, targets[i].NpcDataSos);
        targets[i].UILevelTargetController = row;
    }
}

void CanvasGamePlayController::ToPlayMode() {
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

engine::Routine CanvasGamePlayController::IeTut() {
    double t = 0;
    for (;;) {
        if (engine::Transform* hand = _handTf.Get())
            if (engine::SplineContainer* path = _splineContainer.Get())
                hand->SetPosition(path->EvaluatePosition(static_cast<float>(std::fmod(t, 1.0))));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime() / HintLoopSeconds;
    }
}

}  // namespace game
