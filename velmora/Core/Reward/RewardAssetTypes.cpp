/*
 * Binds each reward asset class to its type name, one RegisterType call per class; the strings
 * must match the names data files use.
 */
#include "velmora/Core/Reward/RewardAssetTypes.h"

#include "engine/data/DataAsset.h"
#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/Core/Reward/SimpleListRewardDataSo.h"

namespace velmora {

void RegisterRewardAssetTypes() {
    engine::AssetDatabase::RegisterType<RewardGroupCountSO>("RewardGroupCountSO");
    engine::AssetDatabase::RegisterType<SimpleListRewardDataSo>("SimpleListRewardDataSo");
}

}  // namespace velmora
