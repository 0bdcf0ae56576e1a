/*
 * Checks the gate that start-up code polls through IsOk until its registered entries let it
 * through. The gate walks its entries in order and stops at the first that holds it: an optional
 * entry holds for its wait time, a required one until its state function returns true. Times are
 * unscaled seconds from the test World, and an entry's clock starts when it is made, so tests set
 * the time before they register.
 */
#include "velmora/Core/App/AppDependencyController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "tests/support/TestWorld.h"

namespace velmora {
namespace {

class AppDependencyControllerTest : public ::testing::Test {
protected:
    // The lambda keeps a reference to the counter but its own copy of the result, so the counter
    // must outlive every gate that can still call it.
    engine::Func<bool> Counting(int& calls, bool result) {
        return [&calls, result] {
            ++calls;
            return result;
        };
    }

    testsupport::TestWorld world;
    AppDependencyController gate;
};

TEST_F(AppDependencyControllerTest, AnEmptyGateIsOpen) {
    EXPECT_TRUE(gate.IsOk());
}

TEST_F(AppDependencyControllerTest, AnOptionalEntryHoldsTheGateForItsWaitWhateverItsState) {
    // Starting at 10 and not at 0 shows that the wait counts from the entry's creation: 10 + 2 =
    // 12.
    world.Simulate(10.0, 0.5);
    ASSERT_EQ(engine::Time::UnscaledTimeAsDouble(), 10.0);
    int calls = 0;
    gate.AddAppdependency(AppDependencyInfo("FireBase", false, 2.0f, Counting(calls, false)));
    EXPECT_EQ(gate.AppDependencyInfos[0].CreateAtTime, 10.0f);
    EXPECT_EQ(gate.AppDependencyInfos[0].WaitToTime, 12.0f);

    world.StepTo(11.5);
    EXPECT_FALSE(gate.IsOk());
    world.Step(0.4);  // 11.9
    EXPECT_FALSE(gate.IsOk());
    world.StepTo(12.0);
    ASSERT_EQ(engine::Time::UnscaledTime(), 12.0f);
    EXPECT_TRUE(gate.IsOk());
    world.Step(0.25);
    EXPECT_TRUE(gate.IsOk());
    // The state function was never asked, neither while waiting nor after: time alone opens an
    // optional entry.
    EXPECT_EQ(calls, 0);
}

TEST_F(AppDependencyControllerTest, ARequiredEntryHoldsTheGateUntilItsStateHolds) {
    bool ready = false;
    gate.AddAppdependency(AppDependencyInfo("UserManager", true, 2.0f, [&ready] { return ready; }));
    // A thousand seconds go by against a wait of 2, so time does not open a required entry.
    world.StepFrames(10, 100.0);
    EXPECT_FALSE(gate.IsOk());
    ready = true;
    EXPECT_TRUE(gate.IsOk());
}

TEST_F(AppDependencyControllerTest, TheWalkStopsAtTheFirstEntryThatDoesNotPass) {
    int first = 0;
    int second = 0;
    gate.AddAppdependency(AppDependencyInfo("A", true, 2.0f, Counting(first, false)));
    gate.AddAppdependency(AppDependencyInfo("B", true, 2.0f, Counting(second, true)));
    EXPECT_FALSE(gate.IsOk());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // An optional entry still waiting keeps later required entries from being asked.
    AppDependencyController optionalFirst;
    optionalFirst.AddAppdependency(AppDependencyInfo("Max", false, 2.0f, Counting(first, true)));
    optionalFirst.AddAppdependency(AppDependencyInfo("User", true, 2.0f, Counting(second, true)));
    EXPECT_FALSE(optionalFirst.IsOk());
    EXPECT_EQ(second, 0);
    world.Step(2.0);
    EXPECT_TRUE(optionalFirst.IsOk());
    EXPECT_EQ(second, 1);
    // Still 1 from the first gate: the optional entry passed without its function being called.
    EXPECT_EQ(first, 1);
}

TEST_F(AppDependencyControllerTest, AStateThatRegistersOrClearsWhileTheGateIsReadIsSafe) {
    // The state function registers enough entries to move the list, then reads its own capture.
    int registered = 0;
    const std::string name = "late";
    gate.AddAppdependency(AppDependencyInfo("Grower", true, 2.0f, [this, &registered, name] {
        // The guard makes the entries register once, however often the gate is read: 1 + 64 = 65.
        if (registered == 0)
            for (; registered < 64; ++registered)
                gate.AddAppdependency(AppDependencyInfo(name, true, 2.0f, [] { return true; }));
        // The string lives inside the running function object, so the gate must keep that object
        // alive even when the growing list moves its entries.
        return name == "late";
    }));
    EXPECT_TRUE(gate.IsOk());  // the new entries are read in the same walk
    EXPECT_EQ(gate.AppDependencyInfos.size(), 65u);

    AppDependencyController clearing;
    clearing.AddAppdependency(AppDependencyInfo("Clearer", true, 2.0f, [&clearing, name] {
        clearing.Clear();
        return !name.empty();
    }));
    // This entry would hold the gate for good, so IsOk can be true only if the walk notices that
    // the list was emptied under it.
    clearing.AddAppdependency(AppDependencyInfo("Never", true, 2.0f, [] { return false; }));
    EXPECT_TRUE(clearing.IsOk());  // nothing is left to hold the gate
    EXPECT_TRUE(clearing.AppDependencyInfos.empty());
}

TEST_F(AppDependencyControllerTest, ARequiredEntryWithoutAStateNeverPasses) {
    // A missing function counts as a state that does not hold; the wait of 2 has no say for a
    // required entry.
    gate.AddAppdependency(AppDependencyInfo("Nobody", true, 2.0f, nullptr));
    world.Step(10.0);
    EXPECT_FALSE(gate.IsOk());
}

TEST_F(AppDependencyControllerTest, EntriesAreKeptPerRegistrationAndRerunInOrder) {
    std::vector<std::string> reruns;
    const AppDependencyInfo a("A", false, 2.0f, nullptr, [&reruns] { reruns.push_back("A"); });
    gate.AddAppdependency(a);
    gate.AddAppdependency(AppDependencyInfo("NoRerun", false, 2.0f, nullptr));
    // Adding the same entry twice keeps both, so its rerun action runs twice. The entry without an
    // action is passed over.
    gate.AddAppdependency(a);
    gate.AddAppdependency(AppDependencyInfo("C", false, 2.0f, nullptr, [&reruns] { reruns.push_back("C"); }));
    EXPECT_EQ(gate.AppDependencyInfos.size(), 4u);
    gate.RerunAll();
    EXPECT_EQ(reruns, (std::vector<std::string>{"A", "A", "C"}));

    gate.Clear();
    EXPECT_TRUE(gate.AppDependencyInfos.empty());
    EXPECT_TRUE(gate.IsOk());
}

}  // namespace
}  // namespace velmora
