#pragma once
// The full set of audio-source parameters, authored inside an AudioSourceSettingSO.
//
// Authored form (every key optional; an absent key keeps the default below):
//   {"Output": {"Mixer": "<AudioMixer asset>", "Group": "<group name>"}, "Mute": false,
//    "ByPassEffects": false, "ByPassListenerEffects": false, "ByPassRevertZones": false, "Loop": false,
//    "Priority": 128, "Volume": 1, "Pitch": 1, "StereoPan": 0, "SpatialBlend": 0, "ReverbZoneMix": 1,
//    "DopperLevel": 1, "Spread": 0, "AudioRolloffMode": 0, "MinDistance": 1, "MaxDistance": 500}
// "Output" may also be null (no group). Values follow the engine's strict JSON rules; a mixer that is
// not loaded, a group the mixer does not have, or a rolloff mode other than 0, 1 or 2 throws
// engine::JsonError naming the field. ReadSetting fills a copy, so a failure leaves the target as it
// was.
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace velmora {

struct AudioSourceSetting {
    std::shared_ptr<engine::AudioMixerGroup> Output;
    bool Mute = false;
    bool ByPassEffects = false;
    bool ByPassListenerEffects = false;
    bool ByPassRevertZones = false;
    bool Loop = false;
    std::int32_t Priority = 128;
    float Volume = 1;
    float Pitch = 1;
    float StereoPan = 0;
    float SpatialBlend = 0;
    float ReverbZoneMix = 1;
    float DopperLevel = 1;
    std::int32_t Spread = 0;
    engine::AudioRolloffMode AudioRolloffMode = engine::AudioRolloffMode::Logarithmic;
    float MinDistance = 1;
    float MaxDistance = 500;
};

// Reads the authored form above into setting.
void ReadSetting(const nlohmann::ordered_json& json, AudioSourceSetting& setting);

}  // namespace velmora
