#pragma once
// An authored audio-source setting. AudioManager keeps one pool per setting asset, and tells settings
// apart by the setting object itself (AudioSourceSeting's address), not by its values.
//
// Authored fields (beyond SerializableScriptableObject's): "AudioSourceSeting", the setting in the
// form AudioSourceSetting.h describes. A bad value leaves the asset as it was.
#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Audio/AudioSourceSetting.h"

namespace velmora {

class AudioSourceSettingSO : public SerializableScriptableObject {
public:
    AudioSourceSetting AudioSourceSeting;

    void ReadFields(const nlohmann::ordered_json& fields) override;
};

}  // namespace velmora
