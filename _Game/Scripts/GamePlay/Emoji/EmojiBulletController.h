#pragma once
// Marks the emoji model that a loaded projectile swaps when the player picks another emoji. No fields
// and no behaviour.
#include "engine/scene/Component.h"

namespace game {

class EmojiBulletController : public engine::Behaviour {};

}  // namespace game
