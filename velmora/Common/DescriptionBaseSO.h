#pragma once
// Base of data assets that carry an authored note on what they are for (the event channels, above all).
//
// Authored fields (beyond SerializableScriptableObject's):
//   "description" (string) -> description, "" when absent
// The note has no behaviour. A value that is not a string makes ReadFields throw engine::JsonError
// naming the field, and the asset keeps its previous note. Subclasses that read fields of their own
// call DescriptionBaseSO::ReadFields(fields) first.
#include <string>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

class DescriptionBaseSO : public SerializableScriptableObject {
public:
    void ReadFields(const nlohmann::ordered_json& fields) override;

    std::string description;
};
