#include "velmora/Core/Audio/AudioSourceSetting.h"

#include <string>

#include "engine/DataAsset.h"
#include "engine/Json.h"

namespace velmora {
namespace {

template <typename T>
void ReadKey(const nlohmann::ordered_json& json, const char* name, T& out) {
    const auto found = json.find(name);
    if (found == json.end()) return;
    try {
        engine::Json::Read(*found, out);
    } catch (const engine::JsonError& e) {
        throw e.Within(name);
    }
}

std::shared_ptr<engine::AudioMixerGroup> ReadOutput(const nlohmann::ordered_json& json) {
    if (json.is_null()) return nullptr;
    if (!json.is_object())
        throw engine::JsonError("expected an object with Mixer and Group, got " + json.dump());
    std::string mixerName;
    std::string groupName;
    ReadKey(json, "Mixer", mixerName);
    ReadKey(json, "Group", groupName);
    const auto mixer = engine::AssetDatabase::Find<engine::AudioMixer>(mixerName);
    if (!mixer) throw engine::JsonError("no AudioMixer asset is named '" + mixerName + "'", "Mixer");
    auto group = mixer->FindGroup(groupName);
    if (!group)
        throw engine::JsonError("the mixer '" + mixerName + "' has no group named '" + groupName + "'",
                                "Group");
    return group;
}

}  // namespace

void ReadSetting(const nlohmann::ordered_json& json, AudioSourceSetting& setting) {
    if (!json.is_object()) throw engine::JsonError("expected an object, got " + json.dump());
    AudioSourceSetting read = setting;
    if (const auto output = json.find("Output"); output != json.end()) {
        try {
            read.Output = ReadOutput(*output);
        } catch (const engine::JsonError& e) {
            throw e.Within("Output");
        }
    }
    ReadKey(json, "Mute", read.Mute);
    ReadKey(json, "ByPassEffects", read.ByPassEffects);
    ReadKey(json, "ByPassListenerEffects", read.ByPassListenerEffects);
    ReadKey(json, "ByPassRevertZones", read.ByPassRevertZones);
    ReadKey(json, "Loop", read.Loop);
    ReadKey(json, "Priority", read.Priority);
    ReadKey(json, "Volume", read.Volume);
    ReadKey(json, "Pitch", read.Pitch);
    ReadKey(json, "StereoPan", read.StereoPan);
    ReadKey(json, "SpatialBlend", read.SpatialBlend);
    ReadKey(json, "ReverbZoneMix", read.ReverbZoneMix);
    ReadKey(json, "DopperLevel", read.DopperLevel);
    ReadKey(json, "Spread", read.Spread);
    if (json.contains("AudioRolloffMode")) {
        std::int32_t mode = 0;
        ReadKey(json, "AudioRolloffMode", mode);
        if (mode < 0 || mode > 2)
            throw engine::JsonError(
                "expected 0 (Logarithmic), 1 (Linear) or 2 (Custom), got " + std::to_string(mode),
                "AudioRolloffMode");
        read.AudioRolloffMode = static_cast<engine::AudioRolloffMode>(mode);
    }
    ReadKey(json, "MinDistance", read.MinDistance);
    ReadKey(json, "MaxDistance", read.MaxDistance);
    setting = std::move(read);
}

}  // namespace velmora
