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
// - Projection is a perspective one through the camera's object: it looks along its transform's
//   forward with its up, the vertical field of view spans the screen's height (engine::Screen) and
//   the aspect is the screen's width over its height. Screen positions are pixels from the
//   bottom-left corner (as touches are).
//   WorldToScreenPoint(p) gives x and y in pixels and z, the depth of p along the camera's forward
//   in world units (negative behind the camera, where x and y come out mirrored). A point at depth 0
//   is projected as if it lay 1e-6 in front, so no position is ever infinite or NaN.
//   ScreenPointToRay(pixel) is the ray from the point of the near clip plane under that pixel,
//   through every point that projects there, with a unit direction; WorldToScreenPoint of any point
//   on it gives the pixel back.
// - Camera stack: a base camera (RenderType Base, the default) draws, after itself, the overlay
//   cameras listed in its Stack(), in list order (a UI camera over the scene). The stack holds weak
//   handles: a torn-down camera reads as null in it and StackContains no longer finds it.
//   AddToStack appends a camera once (a camera already listed, null, or this camera itself is
//   refused and returns false); RemoveFromStack takes it out. The stack is plain data: nothing
//   draws it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vector3 Origin;
    Vector3 Direction;
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

enum class CameraRenderType { Base, Overlay };

class Camera : public Behaviour {
public:
    static Camera* Main();

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Ray ScreenPointToRay(Vector2 pixel) const;

    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float value) { _nearClipPlane = value; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float value) { _farClipPlane = value; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float Depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }

    CameraRenderType RenderType() const { return _renderType; }
    void SetRenderType(CameraRenderType type) { _renderType = type; }
    const std::vector<Handle<Camera>>& Stack() const { return _stack; }
    bool StackContains(const Camera* camera) const;
    bool AddToStack(Camera* camera);
    void RemoveFromStack(const Camera* camera);

protected:
    void OnListedChanged(bool listed) final;

private:
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _fieldOfView = 60.0f;
    float _depth = 0.0f;
    CameraRenderType _renderType = CameraRenderType::Base;
    std::vector<Handle<Camera>> _stack;
};

}  // namespace engine
