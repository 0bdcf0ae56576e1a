#pragma once
// An event channel that turns a 0 to 100 value into a mixer volume.
//
// RaiseEvent(t): stores t as Value; sets the mixer's exposed parameter VolumeParamName through
// MonoExtension::SetAttenuation with v = t / 100 x (Max - Min) + Min (so with Min 0 and Max 80:
// 0 -> -80 dB, 50 -> -40 dB, 100 -> 0 dB, linear in decibels); then calls the listeners with Value.
// A channel without a mixer throws engine::InvalidOperationError after storing Value, before any
// listener runs.
//
// Authored fields (beyond OneParam_Channel_SO<float>'s "description" and "Value"):
//   "VolumeParamName" (string, "Sound"), "Mixer" (AudioMixer asset name, or null), "Min" (32-bit
//   integer, 0), "Max" (32-bit integer, 80). A bad value leaves these fields as they were.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "velmora/Core/Channels/OneParam_Channel_SO.h"

namespace velmora {

class MixerGroupChannelSO : public OneParam_Channel_SO<float> {
public:
    std::string VolumeParamName = "Sound";
    std::shared_ptr<engine::AudioMixer> Mixer;
    std::int32_t Min = 0;
    std::int32_t Max = 80;

    void ReadFields(const nlohmann::ordered_json& fields) override;
    void RaiseEvent(float t) override;
};

}  // namespace velmora
