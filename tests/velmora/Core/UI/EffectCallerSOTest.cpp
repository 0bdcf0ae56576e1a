/*
 * Checks an event asset that asks for an effect at a place and hands over a completion callback.
 * Only authored listeners, read from JSON, count: with none the caller completes at once,
 * otherwise the listener decides when.
 */
#include "velmora/Core/UI/EffectCallerSO.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/DataAsset.h"

namespace {

// An effect player asset: records the request and completes when told.
struct EffectPlayer : engine::DataAsset {
    void Play(engine::Vector3 at, EffectCallerSO::Completion done) {
        Places.push_back(at);
        // The callback is stored, not called, so the effect stays unfinished until the test runs
        // Pending.
        Pending = std::move(done);
    }
    std::vector<engine::Vector3> Places;
    EffectCallerSO::Completion Pending;
};

TEST(EffectCallerSO, WithoutAuthoredListenersItCompletesInsideTheCall) {
    EffectCallerSO caller;
    int runtime = 0;
    caller.EventRaised.AddListener([&](engine::Vector3, EffectCallerSO::Completion) { ++runtime; });
    int done = 0;
    caller.RaiseEvent({1, 2, 3}, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runtime, 0);  // a run-time listener neither counts nor runs
    // The completion is optional, and leaving it out must not throw even when the caller completes
    // by itself.
    EXPECT_NO_THROW(caller.RaiseEvent({1, 2, 3}));
}

TEST(EffectCallerSO, AnAuthoredListenerPlaysTheEffectAndCompletesItLater) {
    // The JSON names a method and an asset by text, so both are set up before it is read.
    engine::AssetMethods<engine::Vector3, EffectCallerSO::Completion>::Register<EffectPlayer>(
        "Play", &EffectPlayer::Play);
    auto player = engine::AssetDatabase::Create<EffectPlayer>("effect-caller-test-player");
    auto caller = engine::AssetDatabase::Create<EffectCallerSO>("effect-caller-test");
    caller->ReadFields(nlohmann::ordered_json::parse(
        R"({"EventRaised": [{"asset": "effect-caller-test-player", "method": "Play"}]})"));
    int done = 0;
    caller->RaiseEvent({4, 5, 6}, [&] { ++done; });
    EXPECT_EQ(done, 0);
    ASSERT_EQ(player->Places.size(), 1u);
    EXPECT_EQ(player->Places[0], (engine::Vector3{4, 5, 6}));
    player->Pending();
    EXPECT_EQ(done, 1);

    EffectCallerSO bad;
    // An unknown field name is an error and is not silently ignored.
    EXPECT_THROW(bad.ReadFields(nlohmann::ordered_json::parse(R"({"Listeners": []})")), engine::JsonError);
    engine::AssetDatabase::Clear();
}

}  // namespace
