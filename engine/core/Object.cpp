#include "engine/core/Object.h"

#include <limits>

namespace engine {

std::uint32_t ObjectRegistry::Register(Object* object) {
    auto& t = Table();
    if (!t.Free.empty()) {
        std::uint32_t slot = t.Free.back();
        t.Free.pop_back();
        t.Objects[slot] = object;
        return slot;
    }
    t.Objects.push_back(object);
    t.Generations.push_back(1);
    return static_cast<std::uint32_t>(t.Objects.size() - 1);
}

void ObjectRegistry::Release(std::uint32_t slot) {
    auto& t = Table();
    t.Objects[slot] = nullptr;
    // A new generation makes every handle to the old occupant read as missing.
    if (++t.Generations[slot] == 0) t.Generations[slot] = 1;
    t.Free.push_back(slot);
}

namespace {
std::int32_t NextInstanceId() {
    // Ids grow from 1 and are never reused; a run would need two billion objects to wrap.
    static std::int32_t next = 0;
    if (next == std::numeric_limits<std::int32_t>::max()) next = 0;
    return ++next;
}
}  // namespace

Object::Object(std::string name) : _instanceId(NextInstanceId()), _name(std::move(name)) {
    _slot = ObjectRegistry::Register(this);
    _generation = ObjectRegistry::GenerationOf(_slot);
}

Object::~Object() { Unregister(); }

void Object::Unregister() {
    if (_slot == ObjectRegistry::NoSlot) return;
    ObjectRegistry::Release(_slot);
    _slot = ObjectRegistry::NoSlot;
}

}  // namespace engine
