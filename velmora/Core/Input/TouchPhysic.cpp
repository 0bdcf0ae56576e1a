#include "velmora/Core/Input/TouchPhysic.h"

#include "engine/core/Errors.h"

namespace velmora {

TouchPhysic::CamEntry* TouchPhysic::Find(engine::Camera* cam) {
    const engine::Handle<engine::Camera> key(cam);
    for (CamEntry& e : _camEnvInfo)
        if (e.Cam == key) return &e;
    return nullptr;
}

void TouchPhysic::AddCam(engine::Camera* cam) {
    if (!cam || !cam->IsAlive()) throw engine::ArgumentNullError("Value cannot be null. Parameter name: cam");
    if (Find(cam)) throw engine::ArgumentError("An item with the same key has already been added.");
    _camEnvInfo.push_back({engine::Handle<engine::Camera>(cam), {}});
}

void TouchPhysic::AddEnv(PhysicEnvType envType, bool frameInput, engine::Camera* cam) {
    CamEntry* entry = nullptr;
    if (!cam) {
        if (_camEnvInfo.empty()) throw engine::InvalidOperationError("No camera is registered.");
        entry = &_camEnvInfo.front();
    } else {
        entry = Find(cam);
        if (!entry) throw engine::KeyNotFoundError("The camera is not registered.");
    }
    TouchEnvInfo info;
    info.PhysicEnvType = envType;
    info.FrameInput = frameInput;
    entry->Envs.push_back(std::move(info));
}

TouchEnvInfo& TouchPhysic::GetDefaultTouchHitInfos() {
    if (_camEnvInfo.empty()) throw engine::InvalidOperationError("No camera is registered.");
    auto& envs = _camEnvInfo.front().Envs;
    if (envs.empty()) throw engine::ArgumentOutOfRangeError("The first camera has no set-up.");
    return envs.front();
}

void TouchPhysic::ResetForTests() {
    _camEnvInfo.clear();
}

void TouchPhysic::Update() {
    for (CamEntry& entry : _camEnvInfo) {
        if (!entry.Cam) continue;
        for (TouchEnvInfo& env : entry.Envs) {
            if (!env.FrameInput) continue;
            env.TouchHitInfos.clear();
            // Both query kinds would walk TouchEvent::CurrentFrameTouches here; without colliders in
            // the engine they have nothing to find.
        }
    }
}

}  // namespace velmora
