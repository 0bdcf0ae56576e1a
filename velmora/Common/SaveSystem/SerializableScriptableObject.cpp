#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

#include <utility>

#include "engine/data/Json.h"

void SerializableScriptableObject::ReadFields(const nlohmann::ordered_json& fields) {
    engine::DataAsset::ReadFields(fields);
    if (!fields.is_object()) throw engine::JsonError("expected an object of fields, got " + fields.dump());
    // Both are read before either is stored, so a file with one bad field leaves the asset as it was.
    std::string guid = _guid;
    std::int32_t intId = _intId;
    engine::Json::ReadField(fields, "Guid", guid);
    engine::Json::ReadField(fields, "IntId", intId);
    _guid = std::move(guid);
    _intId = intId;
}
