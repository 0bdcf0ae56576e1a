#include "velmora/Common/DescriptionBaseSO.h"

#include <utility>

#include "engine/Json.h"

void DescriptionBaseSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("description");
    if (found == fields.end()) return;
    std::string note;
    try {
        engine::Json::Read(*found, note);
    } catch (const engine::JsonError& e) {
        throw e.Within("description");
    }
    description = std::move(note);
}
