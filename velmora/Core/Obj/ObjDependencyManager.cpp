/*
 * Holds a list of watched objects and, frame by frame, runs the callback of each cleared entry and
 * drops it. CreateAtStartup makes the component, Awake publishes it in Ins and starts IeCheck, and
 * IeCheck calls Check after each wait. Callbacks may call Add or Remove, because Check walks by
 * index and reads the size anew at each step.
 */
#include "velmora/Core/Obj/ObjDependencyManager.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {

void ObjDependencyManager::CreateAtStartup() {
    if (Ins) return;
    engine::GameObject::Create("ObjDependencyManager").AddComponent<ObjDependencyManager>();
}

void ObjDependencyManager::Awake() {
    Ins = this;
    engine::DontDestroyOnLoad(GetGameObject());
    StartRoutine(IeCheck());
}

void ObjDependencyManager::Add(const std::shared_ptr<ObjDependencyData>& objDependencyData) {
    if (!objDependencyData) return;
    if (std::find(_objDependencyDatas.begin(), _objDependencyDatas.end(), objDependencyData) ==
        _objDependencyDatas.end())
        _objDependencyDatas.push_back(objDependencyData);
    DebugExtensions::Log("ObjDependencyManager added count: " + std::to_string(_objDependencyDatas.size()));
}

void ObjDependencyManager::Remove(const std::shared_ptr<ObjDependencyData>& objDependencyData) {
    auto it = std::find(_objDependencyDatas.begin(), _objDependencyDatas.end(), objDependencyData);
    if (it == _objDependencyDatas.end()) return;
    _objDependencyDatas.erase(it);
    DebugExtensions::Log("ObjDependencyManager removed count: " + std::to_string(_objDependencyDatas.size()));
}

engine::Routine ObjDependencyManager::IeCheck() {
    while (true) {
        // Waiting comes first, so Awake itself never runs a callback.
        co_await engine::NextFrame{};
        Check();
    }
}

bool ObjDependencyManager::IsCleared(const ObjDependencyData& data) {
    engine::GameObject* go = data.DependencyObj.Get();
    // A torn-down object clears the entry in both modes. The mode matters only while the object
    // exists, and then an inactive parent is enough for EnableDisable.
    if (!go) return true;
    return data.Mode == ObjDependencyType::EnableDisable && !go->ActiveInHierarchy();
}

void ObjDependencyManager::Check() {
    std::size_t i = 0;
    while (i < _objDependencyDatas.size()) {
        std::shared_ptr<ObjDependencyData> entry = _objDependencyDatas[i];  // alive through OnClear
        if (!entry || !IsCleared(*entry)) {
            ++i;
            continue;
        }
        try {
            entry->OnClear();
        } catch (...) {
            DebugExtensions::LogException(std::current_exception());
        }
        // Also reached after OnClear throws, so a failing callback is not repeated next frame. If
        // the callback already took its own entry out, this finds nothing.
        Remove(entry);  // the walk goes on at i, with the entry that moved into the freed place
    }
}

}  // namespace velmora
