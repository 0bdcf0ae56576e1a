/*
 * Rolls, grants, merges and loads reward bundles. SetUp turns authored amounts, ranges and weights
 * into a Count per entry; ApplyRewards and Combine read only that Count as the amount, so SetUp
 * has to come first when the authored amounts are to take effect. Products and sums are formed in
 * 64 bits and checked before they are narrowed to 32.
 */
#include "velmora/Core/Reward/RewardGroupCountSO.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace {

using Info = RewardGroupCountSO::RewardGroupCountInfo;
constexpr std::int64_t kMinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

bool FitsCount(std::int64_t value) {
    return value >= kMinCount && value <= kMaxCount;
}

// The product of two 32-bit numbers fits 64 bits, so nothing is lost before the range check: 3 x
// 1000000000 gives 3000000000, which CheckGrantFits refuses because it is above 2147483647.
std::int64_t Grant(const Info& info, std::int32_t mul) {
    return static_cast<std::int64_t>(mul) * info.Count;
}

void CheckGrantFits(const Info& info, std::int32_t mul) {
    if (!FitsCount(Grant(info, mul)))
        throw engine::OverflowError("The reward amount " + std::to_string(mul) + " x " +
                                    std::to_string(info.Count) + " does not fit a 32-bit count.");
}

// A whole number in [a, b] (either order), both ends included, without stepping past the 32-bit range
// to form the exclusive upper bound the engine's draw wants.
std::int32_t RollInclusive(std::int32_t a, std::int32_t b) {
    const std::int32_t lo = std::min(a, b);
    const std::int32_t hi = std::max(a, b);
    // Range excludes its upper bound here, so a roll over 2 to 5 asks for Range(2, 6); with hi at
    // the 32-bit maximum, hi + 1 would overflow.
    if (hi < std::numeric_limits<std::int32_t>::max()) return engine::Random::Range(lo, hi + 1);
    // Drawn downwards from hi: (lo - 1, hi] is the same set.
    if (lo > std::numeric_limits<std::int32_t>::min()) return engine::Random::Range(hi, lo - 1);
    // Every 32-bit value: two uniform 16-bit halves.
    const auto high = static_cast<std::uint32_t>(engine::Random::Range(0, 0x10000));
    const auto low = static_cast<std::uint32_t>(engine::Random::Range(0, 0x10000));
    // Halves 0xFFFF and 0xFFFF give -1, and 0x8000 with 0 gives the 32-bit minimum, so negative
    // values come up as well.
    return static_cast<std::int32_t>((high << 16) | low);
}

// Ascending keys; keys that are not numbers are equal to one another and below every number, which
// keeps the order strict-weak so a stable sort leaves such entries in list order.
bool KeyLess(float a, float b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // A plain < is false both ways between NaN and a number, which would make NaN equivalent to
    // every key and break the ordering std::stable_sort requires.
    if (aNan || bNan) return aNan && !bNan;
    return a < b;
}

Info ReadInfo(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw engine::JsonError("expected an object, got " + json.dump());
    Info info;
    engine::AssetDatabase::ReadReference(json, "CountRewardSO", info.CountRewardSO);
    engine::Json::ReadField(json, "RewardCount", info.RewardCount);
    engine::Json::ReadField(json, "RandomHave", info.RandomHave);
    engine::Json::ReadField(json, "Weight", info.Weight);
    engine::Json::ReadField(json, "RandomRange", info.RandomRange);
    engine::Json::ReadField(json, "StartCount", info.StartCount);
    engine::Json::ReadField(json, "EndCount", info.EndCount);
    engine::Json::ReadField(json, "reward_source", info.reward_source);
    engine::Json::ReadField(json, "Count", info.Count);
    return info;
}

}  // namespace

void RewardGroupCountSO::RewardGroupCountInfo::ApplyReward(std::int32_t mul) {
    if (Count <= 0) return;
    if (!CountRewardSO) {
        velmora::DebugExtensions::LogError("A reward entry without a reward kind cannot grant its " +
                                           std::to_string(Count) + " units (source '" + reward_source +
                                           "').");
        return;
    }
    // Still needed after the check in ApplyRewards: this method can be called directly, and an
    // earlier entry's Add may have changed Count. Once it passes, the cast below loses nothing.
    CheckGrantFits(*this, mul);
    CountRewardSO->Add(static_cast<std::int32_t>(Grant(*this, mul)), reward_source);
}

// Runs in two passes: amounts first, then the draw that sets dropped entries to 0. The order
// matters because the first pass overwrites Count, which also brings back entries dropped by an
// earlier SetUp.
void RewardGroupCountSO::SetUp() {
    for (RewardGroupCountInfo& info : RewardCountGroups) {
        if (info.RandomRange) {
            info.RewardCount = RollInclusive(info.StartCount, info.EndCount);
            info.Count = info.RewardCount;
        } else {
            info.Count = info.RewardCount;
        }
    }

    // These pointers into RewardCountGroups hold only while the list is not resized, so nothing
    // may be added to it before the last loop ends.
    std::vector<RewardGroupCountInfo*> drawn;
    for (RewardGroupCountInfo& info : RewardCountGroups)
        if (info.RandomHave) drawn.push_back(&info);
    const auto n = static_cast<std::int32_t>(drawn.size());

    std::int32_t least = std::clamp(MinRandomItemType, 0, n);
    std::int32_t most = std::clamp(MaxRandomItemType, 0, n);
    if (least > most) std::swap(least, most);
    // With n = 3 and bounds 1 and 5, the limits become 1 and 3 and Range(1, 4) yields 1, 2 or 3.
    // With n = 0 it yields 0.
    const std::int32_t k = engine::Random::Range(least, most + 1);

    float totalWeight = 0;
    for (const RewardGroupCountInfo* info : drawn) totalWeight += info->Weight;
    std::vector<std::pair<float, RewardGroupCountInfo*>> keyed;
    keyed.reserve(drawn.size());
    // Weights 1 and 3 add 0.25 and 0.75 to a draw between 0 and 1, so the heavier entry tends to
    // sort later and be kept, yet the lighter one can still win.
    for (RewardGroupCountInfo* info : drawn)
        keyed.emplace_back(engine::Random::Range(0.0f, 1.0f) + info->Weight / totalWeight, info);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });

    // Low keys lose: with n = 3 and k = 1 the first two sorted entries drop to 0.
    for (std::int32_t i = 0; i < n - k; ++i) keyed[static_cast<std::size_t>(i)].second->Count = 0;
}

void RewardGroupCountSO::ApplyRewards(std::optional<std::string> rwsource, std::int32_t mul) {
    // Checked up front so an amount that cannot be granted leaves nothing half granted.
    for (const RewardGroupCountInfo& info : RewardCountGroups)
        if (info.Count > 0 && info.CountRewardSO) CheckGrantFits(info, mul);
    const std::string source = rwsource ? std::move(*rwsource) : Name();
    // By index: a kind's Add may reach back into this bundle.
    for (std::size_t i = 0; i < RewardCountGroups.size(); ++i) {
        RewardCountGroups[i].reward_source = source;
        RewardCountGroups[i].ApplyReward(mul);
    }
}

std::shared_ptr<RewardGroupCountSO> RewardGroupCountSO::Combine(
    std::span<const std::shared_ptr<RewardGroupCountSO>> bundles) {
    auto result = engine::AssetDatabase::Create<RewardGroupCountSO>();
    bool first = true;
    for (const auto& bundle : bundles) {
        if (!bundle) continue;
        if (first) {
            result->MinRandomItemType = bundle->MinRandomItemType;
            result->MaxRandomItemType = bundle->MaxRandomItemType;
            first = false;
        }
        for (const RewardGroupCountInfo& info : bundle->RewardCountGroups) {
            // Kinds match by pointer, and the search covers entries already added from the same
            // bundle, so duplicates inside one bundle merge too. Counts 5 and 7 become 12, while
            // RewardCount stays that of the first entry.
            auto same = std::find_if(
                result->RewardCountGroups.begin(), result->RewardCountGroups.end(),
                [&](const RewardGroupCountInfo& r) { return r.CountRewardSO == info.CountRewardSO; });
            if (same != result->RewardCountGroups.end()) {
                const std::int64_t sum = static_cast<std::int64_t>(same->Count) + info.Count;
                if (!FitsCount(sum))
                    throw engine::OverflowError("The combined reward count " + std::to_string(sum) +
                                                " does not fit a 32-bit count.");
                same->Count = static_cast<std::int32_t>(sum);
                continue;
            }
            // RandomHave and the range fields keep their defaults, so a later SetUp on the result
            // would roll no amounts and would replace each summed Count with RewardCount.
            RewardGroupCountInfo copy;
            copy.CountRewardSO = info.CountRewardSO;
            copy.reward_source = info.reward_source;
            copy.RewardCount = info.RewardCount;
            copy.Weight = info.Weight;
            copy.Count = info.Count;
            result->RewardCountGroups.push_back(std::move(copy));
        }
    }
    return result;
}

std::shared_ptr<RewardGroupCountSO> RewardGroupCountSO::Combine(
    const std::vector<std::shared_ptr<RewardGroupCountSO>>& bundles) {
    return Combine(std::span<const std::shared_ptr<RewardGroupCountSO>>(bundles));
}

void RewardGroupCountSO::ReadFields(const nlohmann::ordered_json& fields) {
    engine::DataAsset::ReadFields(fields);
    if (!fields.is_object()) throw engine::JsonError("expected an object of fields, got " + fields.dump());
    // Everything is read before anything is stored, so a bad file leaves the bundle as it was.
    std::vector<RewardGroupCountInfo> groups = RewardCountGroups;
    const auto list = fields.find("RewardCountGroups");
    if (list != fields.end()) {
        if (!list->is_array())
            throw engine::JsonError("expected an array, got " + list->dump(), "RewardCountGroups");
        // A list in the file replaces the old one whole; without that key the copy taken above is
        // stored back unchanged.
        groups.clear();
        for (std::size_t i = 0; i < list->size(); ++i) {
            try {
                groups.push_back(ReadInfo((*list)[i]));
            } catch (const engine::JsonError& e) {
                throw e.Within("[" + std::to_string(i) + "]").Within("RewardCountGroups");
            }
        }
    }
    std::int32_t least = MinRandomItemType;
    std::int32_t most = MaxRandomItemType;
    engine::Json::ReadField(fields, "MinRandomItemType", least);
    engine::Json::ReadField(fields, "MaxRandomItemType", most);
    RewardCountGroups = std::move(groups);
    MinRandomItemType = least;
    MaxRandomItemType = most;
}
