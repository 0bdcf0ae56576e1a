#pragma once
// The victory panel, opened 1.5 s after a level is won. Until the five-fold claim and the
// bow-progress panel exist it offers one way on: ButtonClaim() asks the ad policy for the "level_win"
// interstitial and claims when it closes or is refused (OnClaim: GamePlayManager::ToHome on the running
// level, which starts the next one; nothing without one). While enabled it holds the medium rectangle
// ("victory") through the ad policy. Its claim button is a ButtonController whose authored click calls
// ButtonClaim, so it obeys the input gates.
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"

namespace game {

class CanvasVictoryController : public engine::Behaviour {
public:
    void ButtonClaim();
    void OnClaim();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
