#pragma once
// The settings panel: pauses the game while open, shows a medium rectangle, holds the two toggles
// and, while a level is being played, the home button.
//
// Rules:
// - When enabled: a time-scale request of scale 0 at priority 0 (TimeManager Pause), kept in
//   _pauseKey; AdsManager::ShowMrec("setting") when a policy exists. When disabled: that request
//   withdrawn; AdsManager::HideMrec().
// - Every frame while a running level exists: "_buttonHome" is shown exactly while that level is
//   being played and not yet won (set without spawn hooks), so a won level cannot be abandoned as
//   lost.
// - ButtonClose(): closes the panel (Obj::Disable, hooks off). ButtonHome(): "g_game_end" with the
//   level slot's current level (id 0) as text and "lose", then the running level's ToHome(), which
//   restarts the same level; its set-up closes every UI-layer panel, this one included, and the
//   closing withdraws the pause.
// - Authored: "_buttonHome" (the home button's object).
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "velmora/Common/TimeScale/TimeControl.h"

namespace game {

class CanvasSettingController : public engine::Behaviour {
public:
    void ButtonClose();
    void ButtonHome();

    static void AuthoredFields(engine::FieldList<CanvasSettingController>& fields) {
        fields.Add("_buttonHome", &CanvasSettingController::_buttonHome);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Key _pauseKey{-1};
    engine::Handle<engine::GameObject> _buttonHome;
};

}  // namespace game
