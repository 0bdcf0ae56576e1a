/*
 * Loads a list of clip assets by name and hands out a random one. The names are resolved while the
 * fields are read, so a draw works on ready pointers.
 */
#include "velmora/Core/Audio/AudioClipGroupSO.h"

#include <string>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace velmora {

std::shared_ptr<AudioClipInfoSO> AudioClipGroupSO::GetRandomClip() const {
    return MonoExtension::PickRandom(_clips);
}

void AudioClipGroupSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("_clips");
    if (found == fields.end()) return;
    if (!found->is_array()) throw engine::JsonError("expected an array, got " + found->dump(), "_clips");
    // Entries collect in a local list, so a name that fails halfway cannot leave _clips partly
    // replaced.
    std::vector<std::shared_ptr<AudioClipInfoSO>> clips;
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            clips.push_back(engine::AssetDatabase::FindNamed<AudioClipInfoSO>((*found)[i]));
        } catch (const engine::JsonError& e) {
            // The index is added before the field name, working outwards from the failing entry.
            throw e.Within("[" + std::to_string(i) + "]").Within("_clips");
        }
    }
    _clips = std::move(clips);
}

}  // namespace velmora
