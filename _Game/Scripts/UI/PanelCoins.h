#pragma once
// Coins a panel grants: counted in flight (UICoinController::Add) and added to the saved count
// through the currency slot (id 0), whose change event is raised, so the labels hold until the coin
// flight lands. Without a currency service nothing is granted (nothing would be saved) and an error
// says so.
#include <cstdint>
#include <memory>
#include <string>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/UI/CanvasFloatingController.h"
#include "_Game/Scripts/UI/PanelOpening.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace game {

inline void GrantPanelCoins(std::int32_t count, const std::string& source) {
    std::shared_ptr<velmora::currency::IGameCurrency> currency;
    if (!velmora::currency::GameCurrency::Driver().TryGetValue(0, currency) || !currency) {
        velmora::DebugExtensions::LogError("No currency service: " + std::to_string(count) + " coins (" +
                                           source + ") not granted");
        return;
    }
    UICoinController::Add(count);
    currency->Add(count, source);
}

// The coin flight of the floating canvas, when one is in the scene (see CanvasFloatingController).
inline void PlayPanelCoinFlight() {
    if (auto* floating = velmora::Obj::GetSingle<CanvasFloatingController>(true))
        floating->PlayMoneyParticle();
}

// Shows a rewarded ad for a panel: earned during the opening it was asked in, it grants `count` coins
// (source "ad") once and plays the coin flight. Without an ads service nothing is shown.
template <typename Panel>
void ShowRewardForPanelCoins(Panel& panel, PanelOpening Panel::*opening, const std::string& placement,
                             std::int32_t count) {
    AdsManager* ads = AdsManager::Ins.Get();
    if (!ads) return;
    ads->ShowReward(placement, PanelOpening::Once(panel, opening, [count](Panel&) {
                        GrantPanelCoins(count, "ad");
                        PlayPanelCoinFlight();
                    }));
}

}  // namespace game
