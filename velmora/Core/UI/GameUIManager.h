#pragma once
// Keeps the UI camera stacked on the main camera, whichever camera is main now.
//
// Contract:
// - A Singleton (velmora/Core/Obj/Singleton.h); OnCreateSingleton does nothing.
// - Every frame (Update), when _uiCamera is set, a main camera exists (engine::Camera::Main()), it
//   is not the UI camera, and its stack does not hold the UI camera: the UI camera is appended to
//   the main camera's stack. So a new main camera after a scene change gets the UI camera within a
//   frame. The check reads the cameras' own lists: nothing walks the scene.
// - Authored fields: "_uiCamera" ({"object": path}).
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "velmora/Core/Obj/Singleton.h"

namespace engine {
template <typename T>
class FieldList;
}

namespace velmora::UI {

class GameUIManager : public velmora::Singleton<GameUIManager> {
public:
    static void AuthoredFields(engine::FieldList<GameUIManager>& fields);

    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    void SetUICamera(engine::Camera* camera) { _uiCamera = camera; }

    void Update() override;

protected:
    void OnCreateSingleton() override {}

private:
    engine::Handle<engine::Camera> _uiCamera;
};

}  // namespace velmora::UI
