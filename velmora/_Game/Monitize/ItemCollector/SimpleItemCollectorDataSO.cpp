#include "velmora/_Game/Monitize/ItemCollector/SimpleItemCollectorDataSO.h"

#include <string>
#include <utility>

#include "engine/data/Json.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"

namespace velmora::itemcollector {

void SimpleItemCollectorDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("ItemCollectorLevelDatas");
    if (found == fields.end()) return;
    if (!found->is_array()) {
        try {
            engine::detail::ThrowJsonMismatch("an array", *found);
        } catch (const engine::JsonError& e) {
            throw e.Within("ItemCollectorLevelDatas");
        }
    }
    std::vector<ItemCollectorLevelData> rows;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string place = "ItemCollectorLevelDatas[" + std::to_string(i) + "]";
        const nlohmann::ordered_json& entry = (*found)[i];
        ItemCollectorLevelData row;
        std::string bundle;
        try {
            engine::detail::RequireJsonObject(entry, "ItemCollectorLevelData");
            engine::Json::ReadField(entry, "ItemRequireCount", row.ItemRequireCount);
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
        rows.push_back(std::move(row));
    }
    ItemCollectorLevelDatas = std::move(rows);
}

}  // namespace velmora::itemcollector
