#pragma once
// Coins a panel grants: counted in flight (UICoinController::Add) and added to the saved count
// through the currency slot (id 0), whose change event is raised, so the labels hold until the coin
// flight lands. Without a currency service only the flight count moves.
#include <cstdint>
#include <memory>
#include <string>

#include "_Game/Scripts/UI/UICoinController.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace game {

inline void GrantPanelCoins(std::int32_t count, const std::string& source) {
    UICoinController::Add(count);
    std::shared_ptr<velmora::currency::IGameCurrency> currency;
    if (velmora::currency::GameCurrency::Driver().TryGetValue(0, currency) && currency)
        currency->Add(count, source);
}

}  // namespace game
