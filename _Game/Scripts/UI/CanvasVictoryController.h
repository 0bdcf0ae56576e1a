#pragma once
// The victory panel, opened 1.5 s after a level is won. Until the claims, the ads and the
// bow-progress panel exist it offers one way on: ButtonClaim() starts the next level
// (GamePlayManager::ToHome on the running level; nothing without one). Authored: "_claimButton",
// whose clicks call ButtonClaim (bound at creation).
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

namespace game {

class CanvasVictoryController : public engine::Behaviour {
public:
    void ButtonClaim();

    static void AuthoredFields(engine::FieldList<CanvasVictoryController>& fields) {
        fields.Add("_claimButton", &CanvasVictoryController::_claimButton);
    }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Button> _claimButton;
};

}  // namespace game
