#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The enabled cameras of one World, in no particular order.
struct CameraList final : WorldSystem {
    explicit CameraList(World&) {}
    std::vector<Camera*> Enabled;
};

}  // namespace

void Camera::OnListedChanged(bool listed) {
    World* world = World::Current();
    CameraList* list = !world ? nullptr : listed ? &world->GetSystem<CameraList>() : world->FindSystem<CameraList>();
    if (!list) return;
    auto& enabled = list->Enabled;
    auto it = std::find(enabled.begin(), enabled.end(), this);
    if (listed && it == enabled.end()) {
        enabled.push_back(this);
    } else if (!listed && it != enabled.end()) {
        *it = enabled.back();
        enabled.pop_back();
    }
}

Camera* Camera::Main() {
    World* world = World::Current();
    const CameraList* list = world ? world->FindSystem<CameraList>() : nullptr;
    if (!list) return nullptr;
    Camera* main = nullptr;
    for (Camera* camera : list->Enabled) {
        if (!camera->IsActiveAndEnabled() || camera->GetGameObject().Tag() != "MainCamera") continue;
        if (!main || world->FindsBefore(*camera, *main)) main = camera;
    }
    return main;
}

}  // namespace engine
