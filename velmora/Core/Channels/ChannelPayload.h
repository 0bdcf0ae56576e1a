#pragma once
// Reading a channel's authored payload fields ("Value", "param1", ...) from its asset file.
//
// A payload type the JSON reader knows (numbers, bool, text, enums, vectors and records with
// converters) is read with the engine's strict rules (engine/Json.h); a wrong value throws
// engine::JsonError naming the field. Other payload types cannot be authored: their fields start at
// the type's default and any value given in the file is ignored.
#include <nlohmann/json.hpp>

#include "engine/data/Json.h"

namespace velmora::detail {

template <typename T>
concept AuthoredPayload = requires(const nlohmann::ordered_json& json, T& out) {
    json.get_to(out);
};

// Reads fields[name] into out when present (out is untouched when absent or not readable).
template <typename T>
void ReadPayload(const nlohmann::ordered_json& fields, const char* name, T& out) {
    if constexpr (AuthoredPayload<T>) engine::Json::ReadField(fields, name, out);
}

}  // namespace velmora::detail
