/*
 * Switches the main camera between its driven view and a held one with a nearer or farther
 * clipping limit.
 */
#include "velmora/Core/Camera/CameraExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace velmora {

void CameraExtensions::SetMainCamToPerformanceMode(bool enter, float planeDistance) {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    // Looked up before anything changes, so a camera without a driver keeps its far plane too.
    auto* driver = main->GetGameObject().GetComponent<engine::VirtualCameraDriver>();
    if (!driver) return;
    driver->SetEnabled(!enter);
    if (enter) main->SetFarClipPlane(planeDistance);
}

}  // namespace velmora
