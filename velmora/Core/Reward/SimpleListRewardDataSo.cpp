/*
 * Turns authored bundle names into shared bundle assets and picks one of them by level. ReadFields
 * resolves every name through the asset database and fills Rewards; GetRewardByLevel then only
 * indexes that list, so lookups reflect the last successful read.
 */
#include "velmora/Core/Reward/SimpleListRewardDataSo.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/data/Json.h"

namespace velmora {

std::shared_ptr<RewardGroupCountSO> SimpleListRewardDataSo::GetRewardByLevel(std::int32_t level) {
    if (Rewards.empty()) return nullptr;
    // In 64 bits: level - 1 must not wrap for the lowest level.
    const std::int64_t last = static_cast<std::int64_t>(Rewards.size()) - 1;
    // With three bundles, level 0 gives -1 and is held at 0, while level 5 gives 4 and is held at
    // 2. The empty check above keeps the upper bound from falling below the lower one, which clamp
    // does not allow.
    const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0, last);
    return Rewards[static_cast<std::size_t>(index)];
}

void SimpleListRewardDataSo::ReadFields(const nlohmann::ordered_json& fields) {
    SerializableScriptableObject::ReadFields(fields);
    const auto found = fields.find("Rewards");
    // An absent field keeps the current list, whereas an empty array replaces it with an empty
    // one.
    if (found == fields.end()) return;
    std::vector<std::string> names;
    try {
        engine::Json::Read(*found, names);
    } catch (const engine::JsonError& e) {
        throw e.Within("Rewards");
    }
    // Collected aside so that a throw on a later name cannot leave Rewards half replaced.
    std::vector<std::shared_ptr<RewardGroupCountSO>> rewards;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto bundle = engine::AssetDatabase::Find<RewardGroupCountSO>(names[i]);
        if (!bundle)
            throw engine::JsonError("no RewardGroupCountSO asset is named '" + names[i] + "'",
                                    "Rewards[" + std::to_string(i) + "]");
        rewards.push_back(std::move(bundle));
    }
    Rewards = std::move(rewards);
}

}  // namespace velmora
