#pragma once
// The instance-id registry: from an engine object's instance id to its transform, for code that
// holds only an id.
//
// Contract:
// - Map() is the live World's map (a WorldLocal: a new World starts empty, nothing carries over);
//   reading it needs a live World. Entries are weak handles: the registry owns neither the transforms
//   nor their objects, and an entry whose transform was torn down reads as missing.
// - SimpleTransformInstanceIdTag, at creation (Awake), adds its object's transform under that
//   transform's instance id. When the id is already registered (a second tag on the same object) the
//   add fails with engine::ArgumentError, which the engine reports for that component, and the
//   existing entry stays. At destruction a tag removes the entry only when it was the one that added
//   it, so destroying a duplicate tag leaves the first tag's entry in place.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldLocal.h"

namespace velmora {

class TransformInstanceIdManager {
public:
    TransformInstanceIdManager() = delete;
    using MapType = std::unordered_map<std::int32_t, engine::Handle<engine::Transform>>;
    static MapType& Map() { return _map.Ref(); }

private:
    static inline engine::WorldLocal<MapType> _map;
};

class SimpleTransformInstanceIdTag : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _added = false;
};

}  // namespace velmora
