#pragma once
// The marker every pooled instance carries. Obj::DestroySingle treats an object registered with
// ComponentCacheManager under this type as pooled: it deactivates it instead of destroying it.
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Object.h"

namespace velmora {

class ObjPolledInstanceController : public engine::Behaviour {
public:
    // The instance's pooled component, handed back to the pool.
    engine::Handle<engine::Component> poolComponent;
    // The owning pool's return operation; unset for an instance without a pool.
    engine::Action<engine::Component*> returnToPoolaction;
};

}  // namespace velmora
