/*
 * Fills a playable sound's fields from authored JSON, resolving its references through the asset
 * database.
 */
#include "velmora/Core/Audio/AudioClipInfoSO.h"

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"

namespace velmora {

void AudioClipInfoSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    // Clip points to const, so the read goes through a non-const pointer; the clip itself is not
    // modified here.
    std::shared_ptr<engine::AudioClip> clip = std::const_pointer_cast<engine::AudioClip>(Clip);
    float volume = Volume;
    auto settings = Settings;
    auto group = GroupDataSo;
    float rate = Rate;
    engine::AssetDatabase::ReadReference(fields, "Clip", clip);
    engine::Json::ReadField(fields, "Volume", volume);
    engine::AssetDatabase::ReadReference(fields, "Settings", settings);
    engine::AssetDatabase::ReadReference(fields, "GroupDataSo", group);
    engine::Json::ReadField(fields, "Rate", rate);
    // Assignment waits until all five reads have succeeded, since any of them may throw.
    Clip = std::move(clip);
    Volume = volume;
    Settings = std::move(settings);
    GroupDataSo = std::move(group);
    Rate = rate;
}

}  // namespace velmora
