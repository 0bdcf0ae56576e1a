#pragma once
// An authored table of reward rows, shared by the features whose levels each grant a reward bundle:
// an array of objects, each with a whole-number requirement under `countKey` and an optional
// RewardGroupCountSO named under "RewardGroupCountSo". An absent table leaves the rows as they were;
// a table that is not an array, an entry that is not an object, a field of the wrong type or a bundle
// name that no asset has is an engine::JsonError naming the table, the row and the field.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"

namespace velmora {

template <class Row>
void ReadRewardRows(const nlohmann::ordered_json& fields, const std::string& table, const char* rowType,
                    const char* countKey, std::int32_t Row::*count, std::vector<Row>& rows) {
    const auto found = fields.find(table);
    if (found == fields.end()) return;
    if (!found->is_array()) {
        try {
            engine::detail::ThrowJsonMismatch("an array", *found);
        } catch (const engine::JsonError& e) {
            throw e.Within(table);
        }
    }
    std::vector<Row> read;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string place = table + "[" + std::to_string(i) + "]";
        const nlohmann::ordered_json& entry = (*found)[i];
        Row row;
        std::string bundle;
        try {
            engine::detail::RequireJsonObject(entry, rowType);
            engine::Json::ReadField(entry, countKey, row.*count);
            engine::Json::ReadField(entry, "RewardGroupCountSo", bundle);
        } catch (const engine::JsonError& e) {
            throw e.Within(place);
        }
        if (!bundle.empty()) {
            row.RewardGroupCountSo = engine::AssetDatabase::Find<RewardGroupCountSO>(bundle);
            if (!row.RewardGroupCountSo)
                throw engine::JsonError("no RewardGroupCountSO asset is named '" + bundle + "'",
                                        place + ".RewardGroupCountSo");
        }
        read.push_back(std::move(row));
    }
    rows = std::move(read);
}

}  // namespace velmora
