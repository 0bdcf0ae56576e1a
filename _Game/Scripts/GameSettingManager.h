#pragma once
// The player's sound and vibration settings applied to the audio mixer and the haptics, and the sky's
// slow turn.
//
// Rules:
// - Authored: "_masterMixer" (an AudioMixer exposing "Master" in decibels) and "_skyboxMaterial" (a
//   Material with the float property "_Rotation", degrees).
// - At creation two routines start on the manager. Apply: waits until the save record is ready
//   (UserManager::IsInitDone), then Ins = this and UpdateSettings(). Sky: t = 0; every frame t +=
//   the frame's scaled delta x SkyDegreesPerSecond and the sky's "_Rotation" = t modulo 360, so it
//   stands still while the game is paused. Ins reads as missing once the manager is gone.
// - UpdateSettings(): the mixer's "Master" = clamp(min(Sound / 100 x 80, 100) - 80, -80, 20) dB
//   (MonoExtension::SetAttenuation), computed in floating point so that Sound 70 gives -24 dB; then,
//   when Vibrate differs from whether haptics are enabled, haptics are enabled or disabled to match.
// - SoundTrigger(): Sound = 100 - Sound, then UpdateSettings(). VibTrigger(): Vibrate = !Vibrate,
//   UpdateSettings(), then the haptics' success pattern (felt only when vibration is now on).
// - The settings live in the save record in memory; saving is the record's own (UserManager.h).
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/WorldLocal.h"

namespace game {

class GameSettingManager : public engine::Behaviour {
public:
    static constexpr const char* MasterVolume = "Master";
    static constexpr const char* SkyRotation = "_Rotation";
    static constexpr float SkyDegreesPerSecond = 0.5f;
    static inline engine::WorldHandle<GameSettingManager> Ins;

    void UpdateSettings();
    void SoundTrigger();
    void VibTrigger();

    static void AuthoredFields(engine::FieldList<GameSettingManager>& fields) {
        fields.Add("_masterMixer", &GameSettingManager::_masterMixer)
            .Add("_skyboxMaterial", &GameSettingManager::_skyboxMaterial);
    }

protected:
    void Awake() override;

private:
    engine::Routine IeApply();
    engine::Routine IeRotateSky();

    std::shared_ptr<engine::AudioMixer> _masterMixer;
    std::shared_ptr<engine::Material> _skyboxMaterial;
};

}  // namespace game
