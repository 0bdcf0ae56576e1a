/*
 * Exercises the manager that picks the engine's time scale from a set of competing requests. Each
 * accepted request gets a key and a slot; the highest priority wins, and among equals the earlier
 * slot. Withdrawing a request by its key makes the manager choose again from those left. The
 * fixture records each scale reported through the change callback, so tests can check both the
 * resulting scale and whether a change was announced. A default request under key 0 is present
 * from the start.
 */
#include "velmora/Common/TimeScale/TimeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = TimeManager::Ins();
        // The callback is attached after the manager is obtained, so told holds just the changes a
        // test causes.
        manager->OnTimeScaleChange = [this](float scale) { told.push_back(scale); };
    }
    // Lists the keys in slot order, not in order of creation, which is how the tests see slots
    // being reused.
    std::vector<int> Keys() const {
        std::vector<int> out;
        for (const auto& [key, control] : manager->TimeDic().Entries()) out.push_back(key.Value);
        return out;
    }
    engine::World world;
    TimeManager* manager = nullptr;
    std::vector<float> told;
};

TEST_F(TimeManagerTest, AFreshManagerHoldsOnlyTheDefaultRequest) {
    EXPECT_EQ(manager->GetGameObject().Name(), "__TimeManager (Singleton)");
    EXPECT_EQ(Keys(), std::vector<int>{0});
    EXPECT_EQ(manager->CurrentKey().Value, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // The two public fields below are read after a step, whereas the engine's scale is checked
    // straight after a call.
    world.Step(0.016);
    EXPECT_FLOAT_EQ(manager->CurrentTimeScale, 1);
    EXPECT_EQ(manager->KeyControlCount, 1);
}

TEST_F(TimeManagerTest, PauseAndUnPause) {
    const Key key = manager->Pause(0);
    EXPECT_EQ(key.Value, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    world.Step(0.016);
    EXPECT_FLOAT_EQ(manager->CurrentTimeScale, 0);
    // The default request is counted along with the pause.
    EXPECT_EQ(manager->KeyControlCount, 2);
    manager->UnPause(Key(1));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(told, (std::vector<float>{0, 1}));
    // Withdrawing an absent key, used before or never issued, changes nothing and announces
    // nothing.
    manager->UnPause(Key(1));  // already withdrawn
    manager->ResetTimeScale(Key(42));
    EXPECT_EQ(told.size(), 2u);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TimeManagerTest, TheHighestPriorityWinsAndTheEarlierSlotAmongEquals) {
    const Key half = manager->SetTimeScale(TimeControl(5, 0.5f));
    manager->SetTimeScale(TimeControl(5, 2));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    manager->SetTimeScale(TimeControl(4, 3));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // With the first priority 5 request gone, the second one takes over at scale 2; the priority 4
    // request still loses to it.
    manager->UnSet(half);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
    manager->SetTimeScale(TimeControl(-5, 0.25f));
    manager->SetTimeScale(TimeControl(6, 0.75f));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.75f);
}

// Freed slots are reused last in, first out. Since slot order breaks ties, a newer request can
// beat an older one of equal priority.
TEST_F(TimeManagerTest, ANewRequestTakesTheMostRecentlyFreedSlot) {
    const Key a = manager->SetTimeScale(TimeControl(5, 0.5f));  // slot 1
    const Key b = manager->SetTimeScale(TimeControl(5, 2));     // slot 2
    manager->SetTimeScale(TimeControl(5, 3));                   // slot 3
    manager->UnSet(a);
    manager->UnSet(b);
    // Slots 1 and 2 are free now, leaving slot 3 as the sole request of priority 5.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3);
    // Slot 2 was freed last, so it is filled first. The key still comes from the running counter
    // and is 4, not the old 2.
    const Key c = manager->SetTimeScale(TimeControl(5, 4));  // takes b's slot, before the request for 3
    EXPECT_EQ(c.Value, 4);
    EXPECT_EQ(Keys(), (std::vector<int>{0, 4, 3}));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 4);
    manager->SetTimeScale(TimeControl(5, 5));  // takes a's slot, first of all
    EXPECT_EQ(Keys(), (std::vector<int>{0, 5, 4, 3}));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 5);
}

TEST_F(TimeManagerTest, SetDefaultTimeScaleReplacesTheDefaultRequest) {
    manager->SetDefaultTimeScale(0.8f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);
    const Key first = manager->DefaultKey();
    // The new default takes the next key from the shared counter and the old one is removed, so
    // the set still holds one entry. Code that remembers key 0 as the default would be out of date
    // here.
    EXPECT_EQ(first.Value, 1);
    EXPECT_EQ(Keys(), std::vector<int>{1});
    manager->SetDefaultTimeScale(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(manager->DefaultKey().Value, 2);
    EXPECT_EQ(Keys(), std::vector<int>{2});
    const Key pause = manager->Pause(0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    manager->UnPause(pause);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(TimeManagerTest, WithdrawingEveryRequestLeavesTheLastScale) {
    const Key slow = manager->SetTimeScale(TimeControl(1, 0.3f));
    // The default can be withdrawn like any other request, which leaves slow alone in the set.
    manager->UnSet(Key(0));
    told.clear();
    manager->UnSet(slow);
    EXPECT_EQ(manager->TimeDic().Count(), 0u);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
    // With no request left there is nothing to choose, so the scale stays at 0.3 and the callback
    // is silent.
    EXPECT_TRUE(told.empty());
    world.Step(0.016);
    EXPECT_EQ(manager->KeyControlCount, 0);
}

TEST_F(TimeManagerTest, ResetAllRestartsTheKeysAndTheScale) {
    manager->Pause(0);
    manager->SetTimeScale(TimeControl(9, 2));
    // The default has a later key by now, so the reset must bring back both key 0 and scale 1.
    manager->SetDefaultTimeScale(0.5f);
    manager->ResetAll();
    EXPECT_EQ(Keys(), std::vector<int>{0});
    EXPECT_EQ(manager->DefaultKey().Value, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(manager->Pause(0).Value, 1);

    // Forcing removes the pause and restarts the keys: without the restart the new request would
    // get key 2. The default stays, and being of higher priority it keeps the scale at 1.
    manager->ForceSetTimeScale(TimeControl(-3, 0.5f));  // below the default, yet alone with it
    EXPECT_EQ(Keys(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    manager->FourceUnPause();
    manager->Init();
    EXPECT_EQ(Keys(), std::vector<int>{0});
}

TEST_F(TimeManagerTest, AScaleBelowZeroOrNotANumberIsRefusedAndChangesNothing) {
    // A pause is in force beforehand, so an accepted bad request of priority 10 would take over
    // and be noticed.
    const Key pause = manager->Pause(0);
    told.clear();
    const float bad[] = {-0.5f, -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float scale : bad) {
        SCOPED_TRACE(scale);
        engine::LogCapture log;
        // Refusal is signalled by a special key that is never in the set, and withdrawing it below
        // has no effect.
        const Key refused = manager->SetTimeScale(TimeControl(10, scale));
        EXPECT_TRUE(refused == TimeManager::RefusedKey);
        EXPECT_FALSE(manager->TimeDic().Contains(refused));
        manager->SetDefaultTimeScale(scale);
        manager->ForceSetTimeScale(TimeControl(10, scale));
        // One error for each of the three ways to submit a scale. A refused default or forced
        // request must also leave the existing requests in place, not clear them first.
        EXPECT_EQ(log.Count(engine::LogKind::Error), 3u);
        EXPECT_EQ(Keys(), (std::vector<int>{0, 1}));
        EXPECT_EQ(manager->CurrentKey(), pause);
        EXPECT_EQ(manager->DefaultKey().Value, 0);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        manager->UnSet(refused);
        EXPECT_EQ(manager->TimeDic().Count(), 2u);
    }
    EXPECT_TRUE(told.empty());
    // The pause at the top took key 1, so getting 2 here shows that the refused requests used up
    // no keys.
    EXPECT_EQ(manager->Pause(0).Value, 2);
}

}  // namespace
