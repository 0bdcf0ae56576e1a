#include "velmora/_Game/Monitize/LevelChest/LevelChestDataSO.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/data/Json.h"

namespace velmora::levelchest {

std::shared_ptr<LevelChestDataInfo> LevelChestDataSO::RowAt(std::int64_t index) {
    if (LevelChestInfos.empty()) return nullptr;
    const std::int64_t last = static_cast<std::int64_t>(LevelChestInfos.size()) - 1;
    LevelChestDataInfo& row =
        LevelChestInfos[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))];
    // A table made on the stack has no owner to share: the row is then handed out unowned.
    const std::shared_ptr<LevelChestDataSO> self = weak_from_this().lock();
    return self ? std::shared_ptr<LevelChestDataInfo>(self, &row)
                : std::shared_ptr<LevelChestDataInfo>(std::shared_ptr<LevelChestDataInfo>(), &row);
}

std::shared_ptr<LevelChestDataInfo> LevelChestDataSO::GetLevelChestRewardByLevel(std::int32_t level) {
    // In 64 bits: level - 1 must not wrap for the lowest level.
    return RowAt(static_cast<std::int64_t>(level) - 1);
}

void LevelChestDataSO::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("LevelChestInfos");
    if (found == fields.end()) return;
    if (!found->is_array()) {
        try {
            engine::detail::ThrowJsonMismatch("an array", *found);
        } catch (const engine::JsonError& e) {
            throw e.Within("LevelChestInfos");
        }
    }
    std::vector<LevelChestDataInfo> rows;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string place = "LevelChestInfos[" + std::to_string(i) + "]";
        const nlohmann::ordered_json& entry = (*found)[i];
        LevelChestDataInfo row;
        std::string bundle;
        try {
            engine::detail::RequireJsonObject(entry, "LevelChestDataInfo");
            engine::Json::ReadField(entry, "CurrencyRequiredCount", row.CurrencyRequiredCount);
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
    LevelChestInfos = std::move(rows);
}

}  // namespace velmora::levelchest
