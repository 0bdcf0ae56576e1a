/*
 * Draws a two-look settings toggle and routes its press to the settings manager. A press runs from
 * ButtonTrigger through the subclass's InverstCurrentState into the manager, which changes the
 * save record. UpdateUI then reads the record back, so the look follows the stored value and no
 * toggle keeps a flag of its own.
 */
#include "_Game/Scripts/UI/AbUISettingItemController.h"

#include "_Game/Scripts/GameSettingManager.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/core/Errors.h"

namespace game {

namespace {
GameSettingManager& Manager() {
    GameSettingManager* manager = GameSettingManager::Ins.Get();
    if (!manager)
        throw engine::InvalidOperationError("A setting was pressed before the save record was ready.");
    return *manager;
}
const GameSettingData& Settings() {
    UserManager* user = UserManager::Ins.Get();
    if (!user || !UserManager::IsInitDone())
        throw engine::InvalidOperationError("A setting was read before the save record was ready.");
    return user->UserData().GameSetting;
}
}  // namespace

void AbUISettingItemController::UpdateUI() {
    const bool on = GetCurrentState();
    if (engine::GameObject* look = _on.Get()) look->SetActive(on);
    if (engine::GameObject* look = _off.Get()) look->SetActive(!on);
}

void AbUISettingItemController::ButtonTrigger() {
    InverstCurrentState();
    UpdateUI();
}

bool UISoundSettingItemController::GetCurrentState() {
    // SoundTrigger mirrors the value around 50, so 70 (on) becomes 30 (off); exactly 50 reads as
    // off.
    return Settings().Sound > 50;
}
void UISoundSettingItemController::InverstCurrentState() {
    Manager().SoundTrigger();
}

bool UIVibSettingItemController::GetCurrentState() {
    return Settings().Vibrate;
}
void UIVibSettingItemController::InverstCurrentState() {
    Manager().VibTrigger();
}

}  // namespace game
