/*
 * Keeps one live manager and, each frame, sweeps a slice of its registrations for dead handles,
 * then drops the keys that the sweep or Remove left empty.
 */
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace velmora {

void ComponentCacheManager::CreateAtStartup() {
    if (Ins) return;
    engine::GameObject& go = engine::GameObject::Create("ComponentMapManager");
    go.AddComponent<ComponentCacheManager>();
    engine::DontDestroyOnLoad(go);
}

void ComponentCacheManager::Awake() {
    if (ComponentCacheManager* older = Ins.Get(); older && older != this)
        engine::Destroy(&older->GetGameObject());
    Ins = this;
}

void ComponentCacheManager::Update() {
    CheckTornDown();
    PurgeEmptied();
}

void ComponentCacheManager::CheckTornDown() {
    const std::size_t count = std::min(_order.size(), CheckedPerFrame);
    for (std::size_t i = 0; i < count; ++i) {
        // A purge may have shortened _order since the last frame, leaving the cursor past its end.
        if (_cursor >= _order.size()) _cursor = 0;
        const std::int32_t key = _order[_cursor++];
        // Unchecked because Add and PurgeEmptied keep _order and _cache holding the same keys.
        Registration& registration = _cache.find(key)->second;
        std::erase_if(registration.Components, [](const auto& entry) { return !entry.second; });
        if (registration.Components.empty()) NoteEmptied(key, registration);
    }
}

void ComponentCacheManager::PurgeEmptied() {
    for (const std::int32_t key : _keys) {
        auto found = _cache.find(key);
        if (found == _cache.end()) continue;
        Registration& registration = found->second;
        // Cleared even for a key that stays, so its next emptying is listed again.
        registration.Emptied = false;
        if (!registration.Components.empty()) continue;  // registered again since
        const std::size_t at = registration.Order;
        // The last key fills the gap: dropping place 1 of 4 moves the key at 3 to 1 and updates
        // its Order.
        if (at + 1 != _order.size()) {
            _order[at] = _order.back();
            _cache.find(_order[at])->second.Order = at;
        }
        _order.pop_back();
        _cache.erase(found);
    }
    _keys.clear();
}

}  // namespace velmora
