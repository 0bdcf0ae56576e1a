#pragma once
// A reward kind counted in whole units; the kind that reward bundles list.
#include "velmora/Core/Reward/RewardSO.h"

class CountRewardSO : public RewardSO {};
