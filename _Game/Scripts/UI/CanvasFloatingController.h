#pragma once
// The overlay canvas over the play screen: the coin-flight effect and the settings button.
//
// Rules:
// - Authored: "_moneyParticle" (a UIParticleEffect whose particles fly to the coin label).
// - At creation UICoinController::ResetCurrency is subscribed to the effect's first-particle
//   arrival, so the coins in flight are released when the first coin lands.
// - PlayMoneyParticle() plays the effect; without one the coins in flight are released at once.
// - ButtonSetting(): AdsManager::TryShowInterWhenPlaying("button_setting", ...) (an interstitial
//   while a level is being played, else at once); its completion, bound weakly to this canvas,
//   opens the settings panel (Obj::EnableSingle<CanvasSettingController>, spawn hooks on). Without
//   an ad policy the panel opens at once.
#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIParticleEffect.h"

namespace game {

class CanvasFloatingController : public engine::Behaviour {
public:
    void PlayMoneyParticle();
    void ButtonSetting();

    static void AuthoredFields(engine::FieldList<CanvasFloatingController>& fields) {
        fields.Add("_moneyParticle", &CanvasFloatingController::_moneyParticle);
    }

protected:
    void Awake() override;

private:
    void OpenSettings();

    engine::Handle<engine::UIParticleEffect> _moneyParticle;
};

}  // namespace game
