#pragma once
// Makes the framework's reward asset types known to the asset database, so bundles and bundle lists
// can be authored as data files: "RewardGroupCountSO" and "SimpleListRewardDataSo" (see their headers
// for the fields). Reward kinds are abstract here; games register their concrete kinds themselves.
// Calling it again changes nothing.
namespace velmora {

void RegisterRewardAssetTypes();

}  // namespace velmora
