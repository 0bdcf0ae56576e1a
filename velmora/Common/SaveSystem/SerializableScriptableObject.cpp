#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

#include <utility>

#include "engine/Json.h"

namespace {
template <typename T>
void ReadAuthored(const nlohmann::ordered_json& fields, const char* name, T& out) {
    const auto found = fields.find(name);
    if (found == fields.end()) return;
    try {
        engine::Json::Read(*found, out);
    } catch (const engine::JsonError& e) {
        throw e.Within(name);
    }
}
}  // namespace

void SerializableScriptableObject::ReadFields(const nlohmann::ordered_json& fields) {
    engine::DataAsset::ReadFields(fields);
    if (!fields.is_object()) throw engine::JsonError("expected an object of fields, got " + fields.dump());
    // Both are read before either is stored, so a file with one bad field leaves the asset as it was.
    std::string guid = _guid;
    std::int32_t intId = _intId;
    ReadAuthored(fields, "Guid", guid);
    ReadAuthored(fields, "IntId", intId);
    _guid = std::move(guid);
    _intId = intId;
}
