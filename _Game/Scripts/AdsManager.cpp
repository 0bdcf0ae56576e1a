#include "_Game/Scripts/AdsManager.h"

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/scene/Time.h"

namespace game {

void AdsManager::Awake() {
    Ins = this;
}

void AdsManager::ShowInter(const std::string& source, const engine::Action<>& onComplete) {
    const bool early = engine::Time::RealtimeSinceStartupAsDouble() < InterGraceSeconds;
    UserManager* user = UserManager::Ins.Get();
    const bool beforeFirstLevel = user && user->UserData().LevelData.CurrentLevel < 0;
    if (early || beforeFirstLevel) {
        onComplete();
        return;
    }
    ShowInterThroughFacade(source, onComplete, onComplete);
}

void AdsManager::TryShowInterWhenPlaying(const std::string& /*source*/, const engine::Action<>& onComplete) {
    GamePlayManager* level = GamePlayManager::Ins.Get();
    if (level && level->RuntimeLevelData() && level->IsPlay() && !level->IsWin()) {
        ShowInter("click_button_when_in_playing_mode", onComplete);
        return;
    }
    onComplete();
}

void AdsManager::ShowMrec(const std::string& /*placement*/) {
    ++_mrecRequestCount;
}

void AdsManager::HideMrec() {
    if (_mrecRequestCount > 0) --_mrecRequestCount;
}

void AdsManager::ShowInterThroughFacade(const std::string&, const engine::Action<>&,
                                        const engine::Action<>& onFail) {
    onFail();
}

}  // namespace game
