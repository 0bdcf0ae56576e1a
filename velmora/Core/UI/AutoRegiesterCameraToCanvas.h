#pragma once
// Hands the UI camera to a canvas.
//
// Contract:
// - At creation (Awake) the target canvas's render camera becomes GameUIManager::Ins()->UICamera()
//   (Ins creates the manager when the scenes hold none; its camera is then unset, so the canvas gets
//   none). Without a target canvas it does nothing.
// - Authored fields: "targetCanvas" ({"object": path}).
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

namespace engine {
template <typename T>
class FieldList;
}

class AutoRegiesterCameraToCanvas : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<AutoRegiesterCameraToCanvas>& fields);

    engine::Handle<engine::Canvas> targetCanvas;

    void Awake() override;
};
