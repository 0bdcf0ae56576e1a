#pragma once
// UI canvases.
//
// Contract:
// - A Canvas is a behaviour that roots a UI tree; its own enabled flag says whether the tree is
//   drawn. It holds how it is placed: RenderMode (ScreenSpaceOverlay by default: drawn over the
//   scene; ScreenSpaceCamera: drawn PlaneDistance units (100 by default) in front of WorldCamera;
//   WorldSpace: placed by its transform), SortingOrder (0; higher draws on top) and WorldCamera.
// - OverrideSorting (false by default): a canvas nested under another canvas draws in its parent's
//   order unless it holds; then it draws at its own SortingOrder. A root canvas always uses its own.
// - WorldCamera is held as a weak handle: it reads as null once the camera is torn down.
// - The canvas draws nothing by itself: its settings are read by whatever draws the UI.
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    engine::RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(engine::RenderMode mode) { _renderMode = mode; }
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

private:
    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceOverlay;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Handle<Camera> _worldCamera;
};

}  // namespace engine
