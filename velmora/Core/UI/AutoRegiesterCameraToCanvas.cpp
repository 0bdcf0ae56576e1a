/*
 * Assigns the UI manager's camera to a canvas once, in Awake, so a canvas put into targetCanvas
 * later is not picked up.
 */
#include "velmora/Core/UI/AutoRegiesterCameraToCanvas.h"

#include "engine/scene/Authoring.h"
#include "velmora/Core/UI/GameUIManager.h"

void AutoRegiesterCameraToCanvas::AuthoredFields(engine::FieldList<AutoRegiesterCameraToCanvas>& fields) {
    fields.Add("targetCanvas", &AutoRegiesterCameraToCanvas::targetCanvas);
}

void AutoRegiesterCameraToCanvas::Awake() {
    engine::Canvas* canvas = targetCanvas.Get();
    engine::Camera* camera = velmora::UI::GameUIManager::Ins()->UICamera();
    if (canvas) canvas->SetWorldCamera(camera);
}
