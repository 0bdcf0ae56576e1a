/*
 * Reads a sound group's volume and pause flag from authored JSON, through locals so that both
 * change together or not at all.
 */
#include "velmora/Core/Audio/AudioGroupDataSO.h"

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"

namespace velmora {

void AudioGroupDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    float volume = Volume;
    bool isPause = IsPause;
    engine::Json::ReadField(fields, "Volume", volume);
    engine::Json::ReadField(fields, "IsPause", isPause);
    Volume = volume;
    IsPause = isPause;
}

}  // namespace velmora
