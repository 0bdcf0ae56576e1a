/*
 * Opens the bow shop by enabling its single canvas; the button keeps no state.
 */
#include "_Game/Scripts/UI/ButtonBowShopController.h"

#include "_Game/Scripts/UI/CanvasBowShopController.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void ButtonBowShopController::ButtonOpenBowShop() {
    velmora::Obj::EnableSingle<CanvasBowShopController>(true);
}

}  // namespace game
