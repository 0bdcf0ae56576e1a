/*
 * Answers whether an object is pooled by looking for its controller in the live component cache.
 */
#include "velmora/Core/Pool/PooledInstance.h"

#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

namespace velmora {

bool IsPooledInstance(engine::GameObject* go) {
    ComponentCacheManager* cache = ComponentCacheManager::Ins.Get();
    return cache && cache->Contain<ObjPolledInstanceController>(go);
}

}  // namespace velmora
