#pragma once
// Coins a panel grants: counted in flight (UICoinController::Add) and added to the saved count
// through the currency slot (id 0), whose change event is raised, so the labels hold until the coin
// flight lands. Without a currency service nothing is granted (nothing would be saved) and an error
// says so.
#include <cstdint>
#include <memory>
#include <string>

#include "_Game/Scripts/UI/CanvasFloatingController.h"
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

}  // namespace game
