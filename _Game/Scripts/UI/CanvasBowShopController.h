#pragma once
// The bow shop: one cell per bow of the catalogue, the selected bow's picture, a random bow for 500
// coins and 500 coins for a rewarded ad.
//
// Rules:
// - At creation (Awake): every child of "_bowIconHolder" is destroyed (MonoExtension::DestroyAllChild,
//   not forced) and one "_buttonBowIConControllerPrefab" cell per catalogue bow is made under it, in
//   catalogue order, and set up with its bow. The cells are laid out in rows of CellsPerRow within the
//   holder's rectangle (their anchors set from their index), in catalogue order.
// - Every frame: "_bowRender" shows the selected bow's RenderSprite (WeaponManager::GetCurrentWeapon);
//   "_buttonGr" is shown exactly while the unlocked list is shorter than the catalogue (set without
//   hooks), so it is gone the frame after the last bow is unlocked.
// - ButtonBack(): closes the shop (Obj::Disable, hooks off).
// - ButtonAdsMoney(): AdsManager::ShowReward("button_watch_ads_to_receive_coin_bow_shop", ...); when
//   earned: AdCoins through ShowRewardForPanelCoins. Each request
//   pays at most once, and a reward arriving after the opening it was asked in has ended (every
//   enabling is one) pays nothing; a refused or failed rewarded ad grants nothing.
// - ButtonUseCoinToUnlock(): WeaponManager::RandomUnlock() (500 coins for a random locked bow, which
//   becomes the selected bow; nothing with fewer coins or none locked). Each purchase pays for itself.
// - Authored: "_bowRender" (an Image), "_buttonBowIConControllerPrefab" (the cell's template, whose root
//   carries a ButtonBowIConController), "_bowIconHolder" (a node), "_buttonGr" (an object).
#include <cstdint>
#include <memory>

#include "_Game/Scripts/UI/PanelOpening.h"
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"

namespace game {

class CanvasBowShopController : public engine::Behaviour {
public:
    static constexpr std::int32_t AdCoins = 500;
    static constexpr int CellsPerRow = 3;

    void ButtonBack();
    void ButtonAdsMoney();
    void ButtonUseCoinToUnlock();

    static void AuthoredFields(engine::FieldList<CanvasBowShopController>& fields) {
        fields.Add("_bowRender", &CanvasBowShopController::_bowRender)
            .Add("_buttonBowIConControllerPrefab", &CanvasBowShopController::_buttonBowIConControllerPrefab)
            .Add("_bowIconHolder", &CanvasBowShopController::_bowIconHolder)
            .Add("_buttonGr", &CanvasBowShopController::_buttonGr);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Handle<engine::Image> _bowRender;
    std::shared_ptr<const engine::Template> _buttonBowIConControllerPrefab;
    engine::Handle<engine::Transform> _bowIconHolder;
    engine::Handle<engine::GameObject> _buttonGr;
    PanelOpening _opening;
};

}  // namespace game
