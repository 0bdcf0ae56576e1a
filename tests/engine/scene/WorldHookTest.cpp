/*
 * Checks that a hook tied to the current World ticks once per frame however often it is ensured,
 * hears that World end, and has to be ensured again for the next one.
 */
#include "engine/scene/WorldHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace engine;

namespace {

TEST(WorldHook, FollowsEachLiveWorldAndHearsItEnd) {
    int ticks = 0;
    int gone = 0;
    WorldHook hook(
        FramePhase::AfterUpdate, 0, [&] { ++ticks; }, [&] { ++gone; });
    EXPECT_THROW(hook.Ensure(), std::logic_error);

    auto world = std::make_unique<World>();
    hook.Ensure();
    hook.Ensure();  // already there: still one hook
    EXPECT_TRUE(hook.IsRegistered());
    world->Step(0.01);
    world->Step(0.01);
    EXPECT_EQ(ticks, 2);

    // Ending the World calls the second callback and clears the registration, so the hook outlives
    // its World without holding on to it.
    world.reset();
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(hook.IsRegistered());

    world = std::make_unique<World>();  // possibly at the same address: must not count as registered
    world->Step(0.01);
    EXPECT_EQ(ticks, 2);
    hook.Ensure();
    world->Step(0.01);
    EXPECT_EQ(ticks, 3);
}

TEST(WorldHook, AHookDestroyedBeforeItsWorldIsNeitherTickedNorTold) {
    World world;
    int ticks = 0;
    int gone = 0;
    {
        WorldHook hook(
            FramePhase::Input, 0, [&] { ++ticks; }, [&] { ++gone; });
        hook.Ensure();
    }
    // The hook went out of scope first, so this step must not reach its callbacks.
    world.Step(0.01);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(gone, 0);
}

}  // namespace
