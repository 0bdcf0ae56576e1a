#pragma once
// Cameras.
//
// Contract:
// - A Camera is a behaviour holding its view settings: near and far clip planes (0.3 and 1000 by
//   default), vertical field of view in degrees (60) and depth (0; cameras with greater depth draw
//   later). It renders nothing by itself: the settings are read by whatever draws the scene.
// - Camera::Main() is the first camera, in find order (see World), that is enabled, on an object
//   active in hierarchy and tagged "MainCamera"; nullptr when there is none (or no world exists).
//   It is looked up on every call, so it follows objects being switched, retagged or destroyed.
// - Each World keeps the list of its enabled cameras (a world system, see World.h): a camera joins
//   right before its OnEnable and leaves right before its OnDisable, so Main() reads only the
//   enabled cameras, never the whole scene. The list dies with its World.
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Behaviour {
public:
    static Camera* Main();

    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float value) { _nearClipPlane = value; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float value) { _farClipPlane = value; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float Depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }

protected:
    void OnListedChanged(bool listed) final;

private:
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _fieldOfView = 60.0f;
    float _depth = 0.0f;
};

}  // namespace engine
