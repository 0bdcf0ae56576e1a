/*
 * Finds the main camera afresh each frame and attaches the UI camera to it, so no code has to
 * announce a camera change.
 */
#include "velmora/Core/UI/GameUIManager.h"

#include "engine/scene/Authoring.h"

namespace velmora::UI {

void GameUIManager::AuthoredFields(engine::FieldList<GameUIManager>& fields) {
    fields.Add("_uiCamera", &GameUIManager::_uiCamera);
}

void GameUIManager::Update() {
    engine::Camera* ui = _uiCamera.Get();
    if (!ui) return;
    engine::Camera* main = engine::Camera::Main();
    if (!main || main == ui || main->StackContains(ui)) return;
    main->AddToStack(ui);
}

}  // namespace velmora::UI
