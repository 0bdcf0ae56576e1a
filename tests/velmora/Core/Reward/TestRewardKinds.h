/*
 * Supplies the kinds, the wallet and the builders that the reward tests share. A grant ends either
 * as a Call in one common log or as a balance change in the Wallet, and tests compare those. Kind
 * and Entry build the input; the caller clears the log and fills the currency slot.
 */
#pragma once
// Reward kinds for tests: one that records every call, and one that pays into the soft currency held
// in GameCurrency's slot 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "velmora/Core/Reward/RewardGroupCountSO.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace rewardtest {

struct Call {
    std::string Kind;
    std::int32_t Count;
    std::string Source;
    bool operator==(const Call&) const = default;
};

// Every kind of one test appends to the same log, so the order across kinds shows too.
inline std::vector<Call>& Calls() {
    // Because the function is inline, all translation units share this one vector. It lives until
    // the program ends, so tests have to clear it themselves.
    static std::vector<Call> calls;
    return calls;
}

class RecordingRewardSO : public CountRewardSO {
public:
    void Add(std::int32_t c, const std::string& source) override { Calls().push_back({Name(), c, source}); }
    // A removal is logged as a negative count, which tells it apart from a grant in the same log.
    void Remove(std::int32_t c, const std::string& source) override {
        Calls().push_back({Name(), -c, source});
    }
};

class CoinRewardSO : public CountRewardSO {
public:
    void Add(std::int32_t c, const std::string& source) override {
        // The result of Get(0) is dereferenced at once, so a currency must be in slot 0 before
        // this kind grants.
        velmora::currency::GameCurrency::Driver().Get(0)->Add(c, source);
    }
    void Remove(std::int32_t c, const std::string& source) override {
        velmora::currency::GameCurrency::Driver().Get(0)->Remove(c, source);
    }
};

class Wallet : public velmora::currency::IGameCurrency {
public:
    std::int32_t GetCurrentCurrency() override { return Count; }
    std::int32_t GetMaxCurrencyContain() override { return 2147483647; }
    // Set is turned into a difference so that all changes go through Note: with Count at 10,
    // Set(4) notes -6.
    std::int32_t Set(std::int32_t c, const std::string& source) override { return Note(c - Count, source); }
    std::int32_t Add(std::int32_t c, const std::string& source) override { return Note(c, source); }
    std::int32_t Remove(std::int32_t c, const std::string& source) override { return Note(-c, source); }
    velmora::SequeneEventControl<>& GetEventCurrencyChanged() override { return _changed; }

    std::int32_t Count = 0;
    std::vector<std::string> Sources;

private:
    std::int32_t Note(std::int32_t delta, const std::string& source) {
        Count += delta;
        Sources.push_back(source);
        // Listeners are called after Count and Sources are updated, so they read the new balance.
        _changed.Invoke();
        return Count;
    }
    velmora::SequeneEventControl<> _changed;
};

template <typename T = RecordingRewardSO>
std::shared_ptr<T> Kind(const std::string& name) {
    // Each call creates a new object, so two kinds with the same name are still different objects.
    auto kind = std::make_shared<T>();
    kind->SetName(name);
    return kind;
}

inline RewardGroupCountSO::RewardGroupCountInfo Entry(std::shared_ptr<CountRewardSO> kind,
                                                      std::int32_t rewardCount) {
    // Only RewardCount is filled in. Count is left for SetUp or for the test to write.
    RewardGroupCountSO::RewardGroupCountInfo info;
    info.CountRewardSO = std::move(kind);
    info.RewardCount = rewardCount;
    return info;
}

}  // namespace rewardtest
