#pragma once
// The overlay canvas that carries the coin-flight effect. Until the effect exists the flight lands
// at once: PlayMoneyParticle() releases the coins in flight there and then
// (UICoinController::ResetCurrency), as the first coin's arrival would.
#include "engine/scene/Component.h"

namespace game {

class CanvasFloatingController : public engine::Behaviour {
public:
    void PlayMoneyParticle();
};

}  // namespace game
