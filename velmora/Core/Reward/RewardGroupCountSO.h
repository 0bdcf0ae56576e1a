#pragma once
// A reward bundle: a list of reward kinds with an amount each. Amounts are fixed or rolled in a range,
// and entries marked for the presence draw are kept or dropped at random, weighted.
//
// Contract:
// - A bundle is a shared data asset, and its rolls are part of it: SetUp writes RewardCount and Count,
//   ApplyRewards writes reward_source, and every holder of the same asset sees those values. These are
//   the only run-time writes to an authored bundle.
// - SetUp() rolls the bundle, drawing from engine::Random in this order:
//   1. per entry, in list order: a RandomRange entry rolls a whole number in [StartCount, EndCount],
//      both ends included (ends given the wrong way round are taken in order; the full 32-bit range
//      works), stored in RewardCount and Count; any other entry gets Count = RewardCount.
//   2. the draw: R = the RandomHave entries in list order, n = their number. k is a whole number drawn
//      uniformly between MinRandomItemType and MaxRandomItemType, both included, each first limited to
//      [0, n] (bounds given the wrong way round are taken in order). Each entry of R, in list order,
//      gets the key u + Weight / W with u a fresh Random::Range(0, 1) draw and W the sum of R's
//      weights. R is sorted by key, ascending and stable; a key that is not a number (W = 0 with
//      weightless entries, for instance) equals every other such key and sorts below every number.
//      The first n - k entries of the sorted R get Count = 0; the other k keep their amounts.
//   Entries without RandomHave are always kept.
// - ApplyRewards(rwsource, mul): every entry's reward_source becomes rwsource, or the asset's name
//   when none is given; then each entry with Count > 0, in list order, calls its kind's
//   Add(mul * Count, reward_source). Entries with Count 0 or less grant nothing. When any such product
//   leaves the 32-bit range, engine::OverflowError is thrown before anything is written or granted.
//   An entry with Count > 0 but no kind grants nothing and is logged as an error; the others still
//   grant.
// - Combine(bundles): a new bundle (not listed in the asset database, empty name) that merges the
//   given bundles in order: an entry whose kind is already in the result adds its Count to the first
//   such entry (two entries without a kind count as the same kind); otherwise a copy with its kind,
//   reward_source, RewardCount, Weight and Count is appended, not random and with range 0..0.
//   RewardCount is not summed. Min/MaxRandomItemType come from the first bundle (0 without one).
//   Empty pointers among the bundles are skipped. A sum that leaves the 32-bit range throws
//   engine::OverflowError.
// - Authored form (asset type "RewardGroupCountSO"; every key optional):
//     {"RewardCountGroups": [{"CountRewardSO": "<name of a CountRewardSO asset>", "RewardCount": 10,
//        "RandomHave": false, "Weight": 1, "RandomRange": false, "StartCount": 0, "EndCount": 0,
//        "reward_source": "", "Count": 0}, ...],
//      "MinRandomItemType": 0, "MaxRandomItemType": 0}
//   A kind name that names no CountRewardSO asset, or a value of the wrong type, makes ReadFields throw
//   engine::JsonError naming the place; the bundle is then left as it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "velmora/Core/Reward/CountRewardSO.h"

class RewardGroupCountSO : public engine::DataAsset {
public:
    class RewardGroupCountInfo {
    public:
        std::shared_ptr<::CountRewardSO> CountRewardSO;
        std::int32_t RewardCount = 0;
        bool RandomHave = false;
        float Weight = 1;
        bool RandomRange = false;
        std::int32_t StartCount = 0;
        std::int32_t EndCount = 0;
        std::string reward_source;
        std::int32_t Count = 0;

        bool IsActive() const { return Count > 0; }
        bool _diffRandomRange() const { return !RandomRange; }

        // Grants mul * Count of the kind when Count > 0 (see ApplyRewards).
        void ApplyReward(std::int32_t mul);
    };

    std::vector<RewardGroupCountInfo> RewardCountGroups;
    std::int32_t MinRandomItemType = 0;
    std::int32_t MaxRandomItemType = 0;

    const std::string& Source() const { return Name(); }

    void SetUp();
    void ApplyRewards(std::optional<std::string> rwsource = std::nullopt, std::int32_t mul = 1);

    static std::shared_ptr<RewardGroupCountSO> Combine(
        std::span<const std::shared_ptr<RewardGroupCountSO>> bundles);
    static std::shared_ptr<RewardGroupCountSO> Combine(
        const std::vector<std::shared_ptr<RewardGroupCountSO>>& bundles);

    void ReadFields(const nlohmann::ordered_json& fields) override;
};
