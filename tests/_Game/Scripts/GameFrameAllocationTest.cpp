// A booted game scene's steady-state frames must not allocate: this program counts every allocation
// made through operator new while those frames run.
#include <gtest/gtest.h>

#include "_Game/Scripts/GameManager.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/AllocationCount.h"

namespace game {
namespace {

class GameFrameAllocationTest : public gametest::GameTest {};

TEST_F(GameFrameAllocationTest, FramesOfTheBootedGameSceneAllocateNothing) {
    auto& world = BootGame();
    world.Simulate(3.0);  // booted, the level created, the app record loaded
    ASSERT_EQ(GameManager::Ins->Holder()->GetGameObject().ChildCount(), 1u);
    ASSERT_TRUE(velmora::App::IsInitDone());
    testsupport::AllocationCount count;
    world.StepFrames(120);
    EXPECT_EQ(count.Made(), 0);
}

}  // namespace
}  // namespace game
