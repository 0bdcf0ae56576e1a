#include "velmora/_Game/Monitize/LevelChest/LevelChestDataSO.h"

#include <algorithm>
#include <string>
#include <utility>

#include "velmora/_Game/Monitize/RewardRows.h"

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
    ReadRewardRows(fields, "LevelChestInfos", "LevelChestDataInfo", "CurrencyRequiredCount",
                   &LevelChestDataInfo::CurrencyRequiredCount, LevelChestInfos);
}

}  // namespace velmora::levelchest
