#pragma once
// The one question code below the pools (Obj) asks of them, in a header that includes nothing, so
// that those folders never include the pool or component-map headers back.
namespace engine {
class GameObject;
}

namespace velmora {

// Whether go is registered as a pooled instance: an ObjPolledInstanceController of it is listed in
// the live ComponentCacheManager::Ins. False for a missing object or when there is no such manager.
bool IsPooledInstance(engine::GameObject* go);

}  // namespace velmora
