#pragma once
// The victory panel, opened 1.5 s after a level is won. Until the five-fold claim and the
// bow-progress panel exist it offers one way on: ButtonClaim() asks the ad policy for the "level_win"
// interstitial and claims when it closes or is refused (OnClaim: GamePlayManager::ToHome on the running
// level, which starts the next one; nothing without one). While enabled it holds the medium rectangle
// ("victory") through the ad policy. Authored: "_claimButton", whose clicks call ButtonClaim (bound at
// creation).
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

namespace game {

class CanvasVictoryController : public engine::Behaviour {
public:
    void ButtonClaim();
    void OnClaim();

    static void AuthoredFields(engine::FieldList<CanvasVictoryController>& fields) {
        fields.Add("_claimButton", &CanvasVictoryController::_claimButton);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Button> _claimButton;
};

}  // namespace game
