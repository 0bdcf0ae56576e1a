#pragma once
// A list of clip assets to pick one from at random.
//
// Authored fields (beyond SerializableScriptableObject's): "_clips", an array of AudioClipInfoSO
// asset names. A name no loaded clip asset has throws engine::JsonError naming the entry and leaves
// the asset as it was.
#include <memory>
#include <vector>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"

namespace velmora {

class AudioClipGroupSO : public SerializableScriptableObject {
public:
    // One entry drawn with engine::Random (MonoExtension::PickRandom); an empty list throws
    // engine::ArgumentOutOfRangeError.
    std::shared_ptr<AudioClipInfoSO> GetRandomClip() const;
    const std::vector<std::shared_ptr<AudioClipInfoSO>>& Clips() const { return _clips; }

    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    std::vector<std::shared_ptr<AudioClipInfoSO>> _clips;
};

}  // namespace velmora
