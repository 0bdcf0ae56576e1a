/*
 * Checks that equal wait times share one cached object, compared by address, and that one object
 * can serve two routines at once. A reference from the cache must stay good while the cache grows,
 * because routines hold it across frames.
 */
#include "velmora/Common/Yield/YieldManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

class Host : public engine::Behaviour {};

TEST(YieldManager, OneCachedObjectPerExactValue) {
    engine::World world;
    const engine::WaitForSeconds& half = YieldManager::WaitForSeconds(0.5f);
    EXPECT_EQ(&YieldManager::WaitForSeconds(0.5f), &half);
    EXPECT_FLOAT_EQ(half.Seconds(), 0.5f);
    EXPECT_NE(&YieldManager::WaitForSeconds(0.50001f), &half);
    for (float s = 1; s < 200; ++s) YieldManager::WaitForSeconds(s);  // growing keeps addresses
    EXPECT_EQ(&YieldManager::WaitForSeconds(0.5f), &half);
    // Zero and NaN are awkward keys: -0.0f equals 0.0f but has other bits, while NaN is unequal
    // even to itself, so a plain == lookup would add an object on each NaN call.
    EXPECT_EQ(&YieldManager::WaitForSeconds(-0.0f), &YieldManager::WaitForSeconds(0.0f));
    EXPECT_EQ(&YieldManager::WaitForSeconds(std::nanf("1")), &YieldManager::WaitForSeconds(std::nanf("2")));

    const engine::WaitForSecondsRealtime& real = YieldManager::WaitForSecondsRealtime(0.5f);
    EXPECT_EQ(&YieldManager::WaitForSecondsRealtime(0.5f), &real);
    EXPECT_FLOAT_EQ(real.Seconds(), 0.5f);
}

engine::Routine Wait(const engine::WaitForSeconds& wait, int& done) {
    co_await wait;
    ++done;
}

TEST(YieldManager, OverlappingWaitsShareOneObjectSafely) {
    engine::World world;
    Host& host = engine::GameObject::Create("host").AddComponent<Host>();
    int first = 0, second = 0;
    host.StartRoutine(Wait(YieldManager::WaitForSeconds(0.5f), first));
    world.Step(0.25);
    host.StartRoutine(Wait(YieldManager::WaitForSeconds(0.5f), second));
    world.Step(0.25);
    EXPECT_EQ(first, 1);
    // This wait began at 0.25 and ends at 0.75; an end time kept in the shared object would mix
    // the two up.
    EXPECT_EQ(second, 0);
    world.Step(0.25);
    EXPECT_EQ(second, 1);
}

}  // namespace
