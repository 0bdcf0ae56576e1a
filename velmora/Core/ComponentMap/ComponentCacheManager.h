#pragma once
// The World's map from a scene object to components registered for it, one per component type.
//
// Contract:
// - An object is keyed by the instance id of its transform; components are stored under the static
//   type given to Add<T> (std::type_index) as weak handles. A registered component that has been torn
//   down reads as absent everywhere (Contain and TryGet report false, Get fails, Add may register a
//   new one in its place).
// - Add<T> of a second live component of one type for one object throws engine::ArgumentError and
//   changes nothing. Get<T> of an unknown object or absent entry throws engine::KeyNotFoundError.
//   Remove<T> does nothing when the object is unknown or has no entry of type T, so tearing down
//   components registered with a manager that has since been replaced is always safe. A missing
//   (null or torn-down) object makes Add and Get throw engine::ArgumentNullError; Remove, Contain
//   and TryGet treat it as unknown.
// - Every frame (Update) the keys of objects left without entries are dropped: after the last entry
//   of an object is removed its key is gone by the end of the next frame. Remove notes the key it
//   empties, so the frame's purge costs what was removed, not what is registered.
// - Entries whose component was torn down without a Remove are found by a check of at most
//   CheckedPerFrame objects per frame, taken in turn; an object left without live entries then goes
//   the same way. With n known objects its key is gone within ceil(n / CheckedPerFrame) frames.
// - Ins is the live manager. At creation (Awake) a newer manager replaces an older one and destroys
//   the older one's object (deferred), together with its registrations.
// - CreateAtStartup (a start-up hook for AfterCodeLoaded) creates "ComponentMapManager" carrying a
//   manager, kept across scene loads, unless a live manager exists.
#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/Obj/TypeName.h"

namespace velmora {

class ComponentCacheManager : public engine::Behaviour {
public:
    static inline engine::WorldHandle<ComponentCacheManager> Ins;

    static void CreateAtStartup();

    template <typename T>
    void Add(engine::GameObject* go, T* t) {
        const std::int32_t key = KeyOf(go);
        auto [slot, isNew] = _cache.try_emplace(key);
        if (isNew) {
            slot->second.Order = _order.size();
            _order.push_back(key);
        }
        Entries& entries = slot->second.Components;
        auto [it, added] = entries.try_emplace(std::type_index(typeid(T)), t);
        if (added) return;
        if (it->second) {
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        TypeName::Full<T>());
        }
        it->second = t;  // the earlier component is gone
    }

    template <typename T>
    void Remove(engine::GameObject* go, T* t) {
        (void)t;  // the entry of type T goes, whichever component it holds
        if (IsMissing(go)) return;
        const std::int32_t key = KeyOf(go);
        auto found = _cache.find(key);
        if (found == _cache.end()) return;
        if (found->second.Components.erase(std::type_index(typeid(T))) && found->second.Components.empty())
            NoteEmptied(key, found->second);
    }

    template <typename T>
    bool Contain(engine::GameObject* go) const {
        return !IsMissing(go) && Find<T>(KeyOf(go)) != nullptr;
    }

    template <typename T>
    T* Get(engine::GameObject* go) const {
        return Get<T>(KeyOf(go));
    }

    template <typename T>
    T* Get(std::int32_t transformInstanceId) const {
        T* t = Find<T>(transformInstanceId);
        if (!t)
            throw engine::KeyNotFoundError("The given key '" + TypeName::Full<T>() +
                                           "' was not present in the dictionary.");
        return t;
    }

    template <typename T>
    bool TryGet(engine::GameObject* go, T*& t) const {
        t = IsMissing(go) ? nullptr : Find<T>(KeyOf(go));
        return t != nullptr;
    }

    // Objects currently holding an inner map (for inspection and tests).
    std::size_t KnownObjectCount() const { return _cache.size(); }

    // How many known objects a frame checks for entries torn down without a Remove.
    static constexpr std::size_t CheckedPerFrame = 32;

    void Awake() override;
    void Update() override;

private:
    using Entries = std::unordered_map<std::type_index, engine::Handle<engine::Component>>;
    struct Registration {
        Entries Components;
        std::size_t Order = 0;  // place in _order
        bool Emptied = false;   // listed in _keys
    };

    void NoteEmptied(std::int32_t key, Registration& registration) {
        if (registration.Emptied) return;
        registration.Emptied = true;
        _keys.push_back(key);
    }
    void CheckTornDown();
    void PurgeEmptied();

    static bool IsMissing(const engine::GameObject* go) { return !go || !go->IsAlive(); }
    static std::int32_t KeyOf(const engine::GameObject* go) {
        if (IsMissing(go)) throw engine::ArgumentNullError("The scene object is missing.");
        return go->GetTransform().GetInstanceID();
    }

    template <typename T>
    T* Find(std::int32_t key) const {
        auto found = _cache.find(key);
        if (found == _cache.end()) return nullptr;
        const Entries& entries = found->second.Components;
        auto entry = entries.find(std::type_index(typeid(T)));
        if (entry == entries.end()) return nullptr;
        return dynamic_cast<T*>(entry->second.Get());
    }

    std::unordered_map<std::int32_t, Registration> _cache;
    // Every known key, the torn-down check's round; _cursor is where the next frame's check begins.
    std::vector<std::int32_t> _order;
    std::size_t _cursor = 0;
    // Keys left without entries since the last purge.
    std::vector<std::int32_t> _keys;
};

}  // namespace velmora
