/*
 * Builds the grid of bow cells once, at creation, then polls the weapon manager and the save
 * record each frame for the picture and the purchase group. The button methods therefore refresh
 * no display themselves; a purchase shows up at the next Update. The shared opening state ties a
 * coin ad to the visit it was asked for in.
 */
#include "_Game/Scripts/UI/CanvasBowShopController.h"

#include "_Game/Scripts/GamePlay/Weapon/WeaponManager.h"
#include "_Game/Scripts/UI/ButtonBowIConController.h"
#include "_Game/Scripts/UI/PanelCoins.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/ui/RectTransform.h"
#include "velmora/Core/Extensions/MonoExtension.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void CanvasBowShopController::Awake() {
    velmora::MonoExtension::DestroyAllChild(_bowIconHolder, false);
    engine::Transform* holder = _bowIconHolder.Get();
    WeaponManager* weapons = WeaponManager::Ins.Get();
    if (!holder || !weapons || !_buttonBowIConControllerPrefab) return;
    const auto& bows = weapons->WeaponDataSos();
    // Rounds up: 7 bows give (7 + 2) / 3 = 3 rows. An empty catalogue gives 0 rows, but the loop
    // then never runs, so nothing divides by it.
    const int rows = (static_cast<int>(bows.size()) + CellsPerRow - 1) / CellsPerRow;
    for (std::size_t i = 0; i < bows.size(); ++i) {
        engine::GameObject& cell =
            engine::Instantiate(_buttonBowIConControllerPrefab, &holder->GetGameObject());
        if (auto* rect = cell.GetComponent<engine::RectTransform>()) {
            const float column = static_cast<float>(static_cast<int>(i) % CellsPerRow);
            const float row = static_cast<float>(static_cast<int>(i) / CellsPerRow);
            const float w = 1.0f / CellsPerRow, h = 1.0f / static_cast<float>(rows);
            // Anchors count upwards from the bottom, so row 0 takes the top band. With 7 bows,
            // index 4 is column 1, row 1, and spans (1/3, 1/3) to (2/3, 2/3).
            rect->SetAnchorMin({column * w, 1.0f - (row + 1) * h});
            rect->SetAnchorMax({(column + 1) * w, 1.0f - row * h});
        }
        if (auto* icon = cell.GetComponent<ButtonBowIConController>()) icon->Setup(bows[i]);
    }
}

void CanvasBowShopController::OnEnable() {
    _opening.Start();
}

void CanvasBowShopController::OnDisable() {
    // Closing starts a new opening too, so a reward that arrives while the shop is shut no longer
    // matches its request.
    _opening.Start();
}

void CanvasBowShopController::Update() {
    WeaponManager* weapons = WeaponManager::Ins.Get();
    UserManager* user = UserManager::Ins.Get();
    if (!weapons || !user) return;
    if (engine::Image* render = _bowRender.Get())
        render->SetSprite(weapons->GetCurrentWeapon()->RenderSprite());
    // A record without an unlocked list counts as zero bows unlocked.
    const auto& unlocked = user->UserData().WeaponStorageData.WeaponUnlockeds;
    const bool locked = (unlocked ? unlocked->size() : 0) < weapons->WeaponDataSos().size();
    if (engine::GameObject* group = _buttonGr.Get(); group && group->ActiveSelf() != locked)
        velmora::Obj::SetActive(group, locked, false);
}

void CanvasBowShopController::ButtonBack() {
    velmora::Obj::Disable(&GetGameObject(), false);
}

void CanvasBowShopController::ButtonAdsMoney() {
    ShowRewardForPanelCoins(*this, &CanvasBowShopController::_opening,
                            "button_watch_ads_to_receive_coin_bow_shop", AdCoins);
}

void CanvasBowShopController::ButtonUseCoinToUnlock() {
    if (WeaponManager* weapons = WeaponManager::Ins.Get()) weapons->RandomUnlock();
}

}  // namespace game
