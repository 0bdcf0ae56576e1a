/*
 * Reads the note into a local, so a throw from ReadField leaves the member as it was.
 */
#include "velmora/Common/DescriptionBaseSO.h"

#include <utility>

#include "engine/data/Json.h"

void DescriptionBaseSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    std::string note;
    if (engine::Json::ReadField(fields, "description", note)) description = std::move(note);
}
