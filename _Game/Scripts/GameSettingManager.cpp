/*
 * Pushes the saved sound and vibration settings out to the mixer and the haptics, and turns the
 * sky. Awake starts two independent routines: one ends after a single apply, the other loops. The
 * toggles write straight into the record that Settings() returns by reference and then run
 * UpdateSettings, so the outputs follow the record.
 */
#include "_Game/Scripts/GameSettingManager.h"

#include <cmath>

#include "_Game/Scripts/User/UserManager.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace game {

namespace {
GameSettingData& Settings() {
    UserManager* user = UserManager::Ins.Get();
    if (!user)
        throw engine::InvalidOperationError("The settings need the save record, and no UserManager is live.");
    return user->UserData().GameSetting;
}
}  // namespace

void GameSettingManager::Awake() {
    StartRoutine(IeApply());
    StartRoutine(IeRotateSky());
}

engine::Routine GameSettingManager::IeApply() {
    co_await engine::WaitUntil([] { return UserManager::IsInitDone(); });
    // Published only after the wait, so callers that go through Ins cannot toggle before the
    // record is ready.
    Ins = this;
    UpdateSettings();
}

engine::Routine GameSettingManager::IeRotateSky() {
    // Summed in double and wrapped only on output, so tiny frame steps are not lost; a full turn
    // takes 720 scaled seconds.
    double t = 0;
    for (;;) {
        co_await engine::NextFrame{};
        t += static_cast<double>(engine::Time::DeltaTime()) * SkyDegreesPerSecond;
        if (_skyboxMaterial) _skyboxMaterial->SetFloat(SkyRotation, static_cast<float>(std::fmod(t, 360.0)));
    }
}

void GameSettingManager::UpdateSettings() {
    const GameSettingData& settings = Settings();
    // In floating point: an integer Sound / 100 would turn every volume below 100 into silence.
    if (_masterMixer)
        velmora::MonoExtension::SetAttenuation(*_masterMixer, MasterVolume,
                                               static_cast<float>(settings.Sound) / 100.0f * 80.0f);
    engine::Haptics& haptics = engine::Haptics::Current();
    if (settings.Vibrate != haptics.IsEnabled()) haptics.SetEnabled(settings.Vibrate);
}

void GameSettingManager::SoundTrigger() {
    GameSettingData& settings = Settings();
    // Mirrors around 50: 100 and 0 swap, 70 becomes 30.
    settings.Sound = 100 - settings.Sound;
    UpdateSettings();
}

void GameSettingManager::VibTrigger() {
    GameSettingData& settings = Settings();
    settings.Vibrate = !settings.Vibrate;
    UpdateSettings();
    // Must follow UpdateSettings, or the pattern would meet the old enabled state.
    engine::Haptics::Current().PlaySuccess();
}

}  // namespace game
