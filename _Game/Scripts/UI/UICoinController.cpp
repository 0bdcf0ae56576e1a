#include "_Game/Scripts/UI/UICoinController.h"

#include <algorithm>
#include <limits>

namespace game {

void UICoinController::Add(std::int32_t count) {
    const std::int64_t sum = static_cast<std::int64_t>(CurrencyCount) + count;
    CurrencyCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void UICoinController::ResetCurrency() {
    CurrencyCount = 0;
    EventOnCurrentCountUpdate.Invoke();
}

}  // namespace game
