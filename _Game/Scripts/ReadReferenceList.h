#pragma once
// Reads an authored list of asset references: record[name] is an array of asset names (each read by
// engine::AssetDatabase::FindNamed, so null stands for an empty slot).
//
// Contract:
// - An absent key leaves `out` alone and returns false; otherwise `out` is replaced and true returned.
// - A value that is not an array, or an entry no loaded asset of type T is named, throws
//   engine::JsonError at that place ("<name>[<index>]: ..."), and `out` is left as it was.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"

namespace game {

template <typename T>
bool ReadReferenceList(const nlohmann::ordered_json& record, std::string_view name,
                       std::vector<std::shared_ptr<T>>& out) {
    const auto found = record.find(name);
    if (found == record.end()) return false;
    if (!found->is_array()) throw engine::JsonError("expected an array", std::string(name));
    std::vector<std::shared_ptr<T>> list;
    list.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        try {
            list.push_back(engine::AssetDatabase::FindNamed<T>((*found)[i]));
        } catch (const engine::JsonError& e) {
            throw e.Within("[" + std::to_string(i) + "]").Within(name);
        }
    }
    out = std::move(list);
    return true;
}

}  // namespace game
