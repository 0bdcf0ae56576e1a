#pragma once
// Base of the authored data assets that other code tells apart by a stable identity: a text Guid and a
// 32-bit IntId, both authored in the asset's file and never changed at run time.
//
// Authored fields (in the asset file's "fields" object):
//   "Guid"  (string)         -> Guid(),  "" when absent
//   "IntId" (32-bit integer) -> IntId(), 0 when absent
// Values are read with the engine's strict JSON rules: a Guid that is not a string or an IntId that is
// not an integer within the 32-bit range makes ReadFields throw engine::JsonError naming the field, so
// the asset database reports the file. A subclass that reads fields of its own overrides ReadFields
// and calls SerializableScriptableObject::ReadFields(fields) first.
#include <cstdint>
#include <string>

#include "engine/data/DataAsset.h"

class SerializableScriptableObject : public engine::DataAsset {
public:
    const std::string& Guid() const { return _guid; }
    std::int32_t IntId() const { return _intId; }

    void ReadFields(const nlohmann::ordered_json& fields) override;

private:
    std::string _guid;
    std::int32_t _intId = 0;
};
