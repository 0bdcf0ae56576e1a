/*
 * Enabled virtual cameras register with the world's brain, which copies the leader's pose onto the
 * main camera after LateUpdate. One counter, _sequence, stamps both enabling and priority changes,
 * so the newest stamp settles ties. The brain holds raw pointers, so OnDisable must take each one
 * out.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void VirtualCamera::AuthoredFields(FieldList<VirtualCamera>& fields) {
    fields.Add("priority", &VirtualCamera::SetPriority).Add("fieldOfView", &VirtualCamera::SetFieldOfView);
}

void VirtualCamera::SetPriority(int priority) {
    _priority = priority;
    if (IsActiveAndEnabled()) _liveSince = ++CameraBrain::Current()._sequence;
}

void VirtualCamera::OnEnable() {
    CameraBrain::Current().Add(*this);
}

void VirtualCamera::OnDisable() {
    // Null checks replace CameraBrain::Current() here, as a camera may be disabled when no world
    // or brain is left.
    if (World* w = World::Current())
        if (auto* brain = w->FindSystem<CameraBrain>()) brain->Remove(*this);
}

CameraBrain::CameraBrain(World& world) {
    world.AddFrameHook(FramePhase::AfterLateUpdate, [this] { Apply(); });
}

void CameraBrain::Add(VirtualCamera& camera) {
    camera._liveSince = ++_sequence;
    _live.push_back(&camera);
}

void CameraBrain::Remove(VirtualCamera& camera) {
    std::erase(_live, &camera);
}

VirtualCamera* CameraBrain::Leading() const {
    VirtualCamera* best = nullptr;
    // Priorities 10, 10 and 5 with stamps 1, 2 and 3 pick the second camera.
    for (VirtualCamera* c : _live)
        if (!best || c->_priority > best->_priority ||
            (c->_priority == best->_priority && c->_liveSince > best->_liveSince))
            best = c;
    return best;
}

void CameraBrain::Apply() {
    VirtualCamera* lead = Leading();
    Camera* main = Camera::Main();
    if (!lead || !main) return;
    if (const auto* driver = main->GetGameObject().GetComponent<VirtualCameraDriver>();
        driver && !driver->IsEnabled())
        return;
    const Transform& from = lead->GetTransform();
    main->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    // With 0 the main camera keeps its present value, even one an earlier leader set.
    if (lead->_fieldOfView > 0) main->SetFieldOfView(lead->_fieldOfView);
}

}  // namespace engine
