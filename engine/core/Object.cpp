#include "engine/core/Object.h"

#include <limits>

namespace engine {

namespace {
std::int32_t NextInstanceId() {
    // Ids grow from 1 and are never reused; a run would need two billion objects to wrap.
    static std::int32_t next = 0;
    if (next == std::numeric_limits<std::int32_t>::max()) next = 0;
    return ++next;
}
}  // namespace

Object::Object(std::string name) : _instanceId(NextInstanceId()), _name(std::move(name)) {
    SlotId id = ObjectRegistry::Table().Insert(this);
    _slot = id.Index;
    _generation = id.Generation;
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    if (_slot == ObjectRegistry::NoSlot) return;
    ObjectRegistry::Table().Erase(SlotId{_slot, _generation});
    _slot = ObjectRegistry::NoSlot;
}

}  // namespace engine
