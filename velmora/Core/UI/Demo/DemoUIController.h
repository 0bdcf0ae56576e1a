#pragma once
// Removes demo objects: at creation it destroys its own scene object (deferred, see World.h).
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace velmora {

class DemoUIController : public engine::Behaviour {
public:
    void Awake() override { engine::Destroy(&GetGameObject()); }
};

}  // namespace velmora
