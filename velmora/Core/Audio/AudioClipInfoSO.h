#pragma once
// One playable sound: a clip with its volume, the setting whose pool plays it, its group, and the
// least unscaled time (Rate, seconds) that must have passed since the clip's last start for a request
// through this asset to play it.
//
// Authored fields (beyond SerializableScriptableObject's), references by asset name:
//   "Clip" (AudioClip), "Volume" (float, 1), "Settings" (AudioSourceSettingSO),
//   "GroupDataSo" (AudioGroupDataSO), "Rate" (float, 0).
// A reference may be null (none); a name no loaded asset of that type has, or a bad value, throws
// engine::JsonError naming the field and leaves the asset as it was.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"
#include "velmora/Core/Audio/AudioSourceSettingSO.h"

namespace velmora {

class AudioClipInfoSO : public SerializableScriptableObject {
public:
    std::shared_ptr<const engine::AudioClip> Clip;
    float Volume = 1;
    std::shared_ptr<AudioSourceSettingSO> Settings;
    std::shared_ptr<AudioGroupDataSO> GroupDataSo;
    float Rate = 0;

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora
