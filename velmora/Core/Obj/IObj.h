#pragma once
// Hooks for components that want to know when Obj switches their scene object on or off.
// Obj calls OnSpawn after the object has become active and OnDespawn while it is still active,
// only when the caller asks for hooks (invokeMethod).
namespace velmora {

class IObj {
public:
    virtual ~IObj() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace velmora
