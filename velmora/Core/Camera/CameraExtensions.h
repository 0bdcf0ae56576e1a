#pragma once
// A low-cost mode of the main camera.
//
// Contract:
// - SetMainCamToPerformanceMode(enter, planeDistance): nothing when there is no main camera
//   (engine::Camera::Main) or its object carries no virtual-camera driver
//   (engine::VirtualCameraDriver). Otherwise the driver is disabled when entering, so the camera
//   holds its view, and enabled when leaving; entering also sets the camera's far clipping plane to
//   planeDistance. Leaving does not restore the far plane.
namespace velmora {

class CameraExtensions {
public:
    CameraExtensions() = delete;

    static void SetMainCamToPerformanceMode(bool enter, float planeDistance = 5);
};

}  // namespace velmora
