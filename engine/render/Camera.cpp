/*
 * Converts between world positions and screen pixels, and keeps each World's list of enabled
 * cameras, from which Main() picks one. Both projection directions scale by the same half extents,
 * which is what makes them inverse to each other. OnListedChanged is the list's only writer and
 * Main() its reader; both start from World::Current(), so without a World nothing is listed or
 * found.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The enabled cameras of one World, in no particular order.
struct CameraList final : WorldSystem {
    explicit CameraList(World&) {}
    std::vector<Camera*> Enabled;
};

// Half the view's extent at depth 1: x across the width, y across the height.
Vector2 HalfExtentAtUnitDepth(float fieldOfView) {
    // At 60 degrees on a 1080 x 1920 screen, y is tan 30 = 0.577 and x is 0.577 * 1080 / 1920 =
    // 0.325.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float width = static_cast<float>(std::max(1, Screen::Width()));
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    return {tanHalf * width / height, tanHalf};
}

}  // namespace

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Transform& pose = GetTransform();
    // The camera's position is taken off before its rotation is undone; the transform's scale
    // plays no part.
    const Vector3 local = Quaternion::Inverse(pose.Rotation()) * (position - pose.Position());
    // Depths within 1e-6 of zero on either side divide as +1e-6, while the returned z keeps the
    // real depth.
    const float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    const Vector2 half = HalfExtentAtUnitDepth(_fieldOfView);
    const float ndcX = local.x / (depth * half.x);
    const float ndcY = local.y / (depth * half.y);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
    const Transform& pose = GetTransform();
    const Vector2 half = HalfExtentAtUnitDepth(_fieldOfView);
    const float ndcX = 2 * pixel.x / static_cast<float>(std::max(1, Screen::Width())) - 1;
    const float ndcY = 2 * pixel.y / static_cast<float>(std::max(1, Screen::Height())) - 1;
    const Vector3 local{ndcX * half.x, ndcY * half.y, 1};
    const Quaternion rotation = pose.Rotation();
    // local has z = 1, so multiplying it by the near distance lands exactly on the near plane.
    // Only the direction is normalized; normalizing local first would pull off-centre origins in
    // front of that plane.
    return {pose.Position() + rotation * (local * _nearClipPlane), (rotation * local).Normalized()};
}

void Camera::OnListedChanged(bool listed) {
    World* world = World::Current();
    CameraList* list = !world   ? nullptr
                       : listed ? &world->GetSystem<CameraList>()
                                : world->FindSystem<CameraList>();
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
        // Keeps the camera that comes first in find order, whatever order the list is in.
        if (!main || world->FindsBefore(*camera, *main)) main = camera;
    }
    return main;
}

bool Camera::StackContains(const Camera* camera) const {
    // Without this test, null would match any handle whose camera is gone.
    if (!camera) return false;
    return std::any_of(_stack.begin(), _stack.end(),
                       [&](const Handle<Camera>& h) { return h.Get() == camera; });
}

bool Camera::AddToStack(Camera* camera) {
    if (!camera || camera == this || StackContains(camera)) return false;
    // Handles of destroyed cameras are dropped on each successful add, so they don't pile up.
    std::erase_if(_stack, [](const Handle<Camera>& h) { return !h; });
    _stack.emplace_back(camera);
    return true;
}

void Camera::RemoveFromStack(const Camera* camera) {
    std::erase_if(_stack, [&](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

}  // namespace engine
