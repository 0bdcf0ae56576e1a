/*
 * Enabling takes a pause and disabling gives it back through the key kept in between, so the two
 * must run in pairs. While the panel is open, a check in each frame sets whether the home button
 * shows. The two button handlers either disable the panel or report the end of the level and pass
 * control to the running GamePlayManager.
 */
#include "_Game/Scripts/UI/CanvasSettingController.h"

#include <string>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/Anal/UVOAnalManager.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "velmora/Common/TimeScale/TimeManager.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

namespace game {

void CanvasSettingController::OnEnable() {
    _pauseKey = ::TimeManager::Ins()->Pause(0);
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->ShowMrec("setting");
}

void CanvasSettingController::OnDisable() {
    ::TimeManager::Ins()->UnPause(_pauseKey);
    if (AdsManager* ads = AdsManager::Ins.Get()) ads->HideMrec();
}

void CanvasSettingController::Update() {
    GamePlayManager* level = GamePlayManager::Ins.Get();
    engine::GameObject* home = _buttonHome.Get();
    if (!level || !home) return;
    const bool show = level->IsPlay() && !level->IsWin();
    // Comparing first means SetActive runs only when the state changes, not on each frame.
    if (home->ActiveSelf() != show) velmora::Obj::SetActive(home, show, false);
}

void CanvasSettingController::ButtonClose() {
    velmora::Obj::Disable(&GetGameObject(), false);
}

void CanvasSettingController::ButtonHome() {
    std::shared_ptr<velmora::leveldata::ILevelData> levels;
    // With no level service the event still goes out, with an empty level text.
    const std::string level = velmora::leveldata::GameLevelData::Driver().TryGetValue(0, levels)
                                  ? std::to_string(levels->GetCurrentLevel())
                                  : std::string();
    UVOAnalManager::Ins()->g_game_end(level, false);
    if (GamePlayManager* running = GamePlayManager::Ins.Get()) running->ToHome();
}

}  // namespace game
