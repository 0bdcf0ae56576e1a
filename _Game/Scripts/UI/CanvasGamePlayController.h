#pragma once
// The play HUD. Only the operation the running level already calls exists so far, and it is not
// built yet: it throws engine::NotImplementedError.
#include "engine/scene/Component.h"

namespace game {

class CanvasGamePlayController : public engine::Behaviour {
public:
    void HideHandTut();
};

}  // namespace game
