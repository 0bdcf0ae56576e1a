#pragma once
// Makes the live-operations features' authored tables available to data files (asset types
// "LevelChestDataSO" and "SimpleItemCollectorDataSO") and the level chest's component to template
// files ("SimpleLevelChestController"). Registering again replaces the same entries.
namespace velmora {

void RegisterMonitizeTypes();

}  // namespace velmora
