#pragma once
// The button that opens the bow shop: ButtonOpenBowShop() enables the one CanvasBowShopController
// (Obj::EnableSingle, hooks on). Its click is an authored ButtonController event.
#include "engine/scene/Component.h"

namespace game {

class ButtonBowShopController : public engine::Behaviour {
public:
    void ButtonOpenBowShop();
};

}  // namespace game
