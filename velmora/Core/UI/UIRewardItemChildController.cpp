/*
 * Builds the amount text afresh from its three parts each time.
 */
#include "velmora/Core/UI/UIRewardItemChildController.h"

namespace velmora {

void UIRewardItemChildController::UpdateTxt(std::int32_t count) {
    _countTxt->SetText(_prefix + std::to_string(count) + _tailfix);
}

}  // namespace velmora
