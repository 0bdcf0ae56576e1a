#pragma once
// An authored marker on a scene object. Nothing in the framework acts on its flags; they are kept for
// tools and for games that want them.
#include "engine/scene/Component.h"

namespace velmora {

class ObjTag : public engine::Behaviour {
public:
    bool DestroyWhenDeActive() const { return _destroyWhenDeActive; }
    // Authoring: set by the template that builds the object.
    void SetDestroyWhenDeActive(bool value) { _destroyWhenDeActive = value; }

    bool IsAnAddressableInstance = false;

private:
    bool _destroyWhenDeActive = false;
};

}  // namespace velmora
