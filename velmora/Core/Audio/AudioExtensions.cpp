/*
 * Transfers an authored setting to a live audio source, one parameter at a time. AudioManager uses
 * it to build pooled instances and to restore ones whose source was handed out for direct changes.
 */
#include "velmora/Core/Audio/AudioExtensions.h"

namespace velmora {

void AudioExtensions::ApplySetting(engine::AudioSource& source, const AudioSourceSetting& setting) {
    source.SetOutputAudioMixerGroup(setting.Output);
    source.SetMute(setting.Mute);
    source.SetBypassEffects(setting.ByPassEffects);
    source.SetBypassListenerEffects(setting.ByPassListenerEffects);
    source.SetBypassReverbZones(setting.ByPassRevertZones);
    source.SetLoop(setting.Loop);
    source.SetPriority(setting.Priority);
    // For a pooled instance this is a starting value: Play later replaces it with the instance's
    // own output volume.
    source.SetVolume(setting.Volume);
    source.SetPitch(setting.Pitch);
    source.SetPanStereo(setting.StereoPan);
    source.SetSpatialBlend(setting.SpatialBlend);
    source.SetReverbZoneMix(setting.ReverbZoneMix);
    source.SetDopplerLevel(setting.DopperLevel);
    source.SetSpread(static_cast<float>(setting.Spread));
    source.SetRolloffMode(setting.AudioRolloffMode);
    source.SetMinDistance(setting.MinDistance);
    source.SetMaxDistance(setting.MaxDistance);
}

}  // namespace velmora
