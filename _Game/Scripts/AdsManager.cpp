#include "_Game/Scripts/AdsManager.h"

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

void AdsManager::ShowInterThroughFacade(const std::string&, const engine::Action<>&,
                                        const engine::Action<>& onFail) {
    onFail();
}

}  // namespace game
