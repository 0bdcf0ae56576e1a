#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

#include "engine/scene/World.h"
#include "velmora/Common/Helper/DictionaryExtensions.h"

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
    for (auto& [key, entries] : _cache) {
        std::erase_if(entries, [](const auto& entry) { return !entry.second; });
        if (entries.empty()) _keys.push_back(key);
    }
    DictionaryExtensions::RemoveRange(_cache, _keys);
    _keys.clear();
}

}  // namespace velmora
