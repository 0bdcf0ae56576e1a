/*
 * Turns an authored JSON object into an AudioSourceSetting. ReadSetting gathers the values in a
 * working copy and hands it to the caller's object at the end, while ReadOutput resolves the mixer
 * and group names through the asset database. A mixer therefore has to be loaded before a setting
 * that names it is read.
 */
#include "velmora/Core/Audio/AudioSourceSetting.h"

#include <string>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"

namespace velmora {
namespace {

// A JSON null gives a null group, which clears one the setting already held; leaving out "Output"
// keeps it, because ReadSetting then never calls this.
std::shared_ptr<engine::AudioMixerGroup> ReadOutput(const nlohmann::ordered_json& json) {
    if (json.is_null()) return nullptr;
    if (!json.is_object())
        throw engine::JsonError("expected an object with Mixer and Group, got " + json.dump());
    std::string mixerName;
    std::string groupName;
    engine::Json::ReadField(json, "Mixer", mixerName);
    engine::Json::ReadField(json, "Group", groupName);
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
    // Starting from the target's current values is what lets an absent key keep them: a target
    // with Volume 0.5 read from {"Pitch": 2} ends with Volume 0.5 and Pitch 2.
    AudioSourceSetting read = setting;
    if (const auto output = json.find("Output"); output != json.end()) {
        try {
            read.Output = ReadOutput(*output);
        } catch (const engine::JsonError& e) {
            throw e.Within("Output");
        }
    }
    engine::Json::ReadField(json, "Mute", read.Mute);
    engine::Json::ReadField(json, "ByPassEffects", read.ByPassEffects);
    engine::Json::ReadField(json, "ByPassListenerEffects", read.ByPassListenerEffects);
    engine::Json::ReadField(json, "ByPassRevertZones", read.ByPassRevertZones);
    engine::Json::ReadField(json, "Loop", read.Loop);
    engine::Json::ReadField(json, "Priority", read.Priority);
    engine::Json::ReadField(json, "Volume", read.Volume);
    engine::Json::ReadField(json, "Pitch", read.Pitch);
    engine::Json::ReadField(json, "StereoPan", read.StereoPan);
    engine::Json::ReadField(json, "SpatialBlend", read.SpatialBlend);
    engine::Json::ReadField(json, "ReverbZoneMix", read.ReverbZoneMix);
    engine::Json::ReadField(json, "DopperLevel", read.DopperLevel);
    engine::Json::ReadField(json, "Spread", read.Spread);
    // An absent key skips the block, so the initial 0 never replaces the mode already held. The
    // range check has to come before the cast, which would turn 3 into an enum value without
    // complaint.
    if (std::int32_t mode = 0; engine::Json::ReadField(json, "AudioRolloffMode", mode)) {
        if (mode < 0 || mode > 2)
            throw engine::JsonError(
                "expected 0 (Logarithmic), 1 (Linear) or 2 (Custom), got " + std::to_string(mode),
                "AudioRolloffMode");
        read.AudioRolloffMode = static_cast<engine::AudioRolloffMode>(mode);
    }
    engine::Json::ReadField(json, "MinDistance", read.MinDistance);
    engine::Json::ReadField(json, "MaxDistance", read.MaxDistance);
    // Reached only when no read above threw, so the target changes as a whole.
    setting = std::move(read);
}

}  // namespace velmora
