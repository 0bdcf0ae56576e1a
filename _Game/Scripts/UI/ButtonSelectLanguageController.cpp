/*
 * Switches a language button to its chosen look and hands its language to the loading screen. The
 * look changes before the screen is looked up, so a press shows even when no screen is found.
 */
#include "_Game/Scripts/UI/ButtonSelectLanguageController.h"

#include "_Game/Scripts/UI/GameLoadingManager.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

void ButtonSelectLanguageController::AuthoredFields(
    engine::FieldList<ButtonSelectLanguageController>& fields) {
    fields.Add("_active", &ButtonSelectLanguageController::_active)
        .Add("_inActive", &ButtonSelectLanguageController::_inActive)
        .Add("_language", &ButtonSelectLanguageController::_language);
}

void ButtonSelectLanguageController::Awake() {
    // Done in Awake and not on enabling, so a chosen button keeps its look when the panel is
    // hidden and shown again.
    if (engine::GameObject* o = _inActive.Get()) o->SetActive(true);
    if (engine::GameObject* o = _active.Get()) o->SetActive(false);
}

void ButtonSelectLanguageController::ButtonTrigger() {
    if (engine::GameObject* o = _active.Get()) o->SetActive(true);
    if (engine::GameObject* o = _inActive.Get()) o->SetActive(false);
    GameLoadingManager* screen = velmora::Obj::GetSingle<GameLoadingManager>(true);
    if (!screen) {
        velmora::DebugExtensions::LogError("Obj type GameLoadingManager isnt exist in scenes");
        return;
    }
    screen->SetLanguage(_language);
}

}  // namespace game
