/*
 * Reads the base fields, then the nested setting, adding the outer key to an error raised inside
 * it.
 */
#include "velmora/Core/Audio/AudioSourceSettingSO.h"

#include "engine/data/Json.h"

namespace velmora {

void AudioSourceSettingSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("AudioSourceSeting");
    if (found == fields.end()) return;
    try {
        // Filled in place, so the address AudioManager finds the pool by stays the same on a
        // re-read.
        ReadSetting(*found, AudioSourceSeting);
    } catch (const engine::JsonError& e) {
        throw e.Within("AudioSourceSeting");
    }
}

}  // namespace velmora
