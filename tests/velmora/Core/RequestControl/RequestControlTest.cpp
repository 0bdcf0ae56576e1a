/*
 * Exercises a gate that counts requests and is held while the count is above zero. Requests come
 * from plain AddRequest calls or from request objects tied to a holder GameObject. Such an object
 * takes one request when it is created and gives it back once, either through Finish or when a
 * World step finds the holder off or gone, which needs ObjDependencyManager. The last fixture
 * covers the four gates that Game provides for the current World and their effect on button input.
 */
#include "velmora/Core/RequestControl/RequestControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Game/Game.h"
#include "velmora/Core/Obj/ObjDependencyManager.h"

using velmora::Game;
using velmora::RequestControl;

namespace {

TEST(RequestControl, CountsRequestsAndNeverGoesBelowZero) {
    RequestControl gate("test");
    EXPECT_FALSE(gate.IsHasRequest());
    // Removing from an empty gate is ignored. If it stored -1, the two adds and one remove below
    // would end at 0 and the gate would read as open.
    gate.RemoveRequest();
    EXPECT_EQ(gate.RequestCount(), 0);
    gate.AddRequest();
    gate.AddRequest();
    gate.RemoveRequest();
    EXPECT_TRUE(gate.IsHasRequest());
    gate.RemoveRequest();
    EXPECT_FALSE(gate.IsHasRequest());
    gate.AddRequest();
    gate.AddRequest();
    gate.ClearRequests();
    EXPECT_EQ(gate.RequestCount(), 0);
}

class RequestCycleTest : public ::testing::Test {
protected:
    // The watcher has to exist before a cycle is created, or switching the holder off would not
    // release the request.
    void SetUp() override { velmora::ObjDependencyManager::CreateAtStartup(); }
    engine::World world;
    RequestControl gate{"cycle"};
};

TEST_F(RequestCycleTest, ACycleHoldsOneRequestUntilFinishedOnce) {
    engine::GameObject& holder = engine::GameObject::Create("holder");
    auto request = gate.CreateGoRequestCycle(&holder);
    EXPECT_EQ(gate.RequestCount(), 1);
    EXPECT_EQ(velmora::ObjDependencyManager::Ins->ObjDependencyDatas().size(), 1u);
    request->Start();  // already started
    EXPECT_EQ(gate.RequestCount(), 1);
    gate.AddRequest();  // someone else's
    request->Finish();
    // The count is 2 here, the cycle's own request and the foreign one. The first Finish brings it
    // to 1; a second release would take the foreign request and leave 0.
    request->Finish();
    EXPECT_EQ(gate.RequestCount(), 1);
    EXPECT_TRUE(request->IsFinished());
    // Finishing took the watch out: switching the holder off later changes nothing.
    EXPECT_TRUE(velmora::ObjDependencyManager::Ins->ObjDependencyDatas().empty());
    holder.SetActive(false);
    world.Step(0.016);
    EXPECT_EQ(gate.RequestCount(), 1);
    request->Start();  // a finished request stays finished
    EXPECT_EQ(gate.RequestCount(), 1);
}

TEST_F(RequestCycleTest, SwitchingTheHolderOffReleasesTheRequestWithinAFrame) {
    engine::GameObject& holder = engine::GameObject::Create("holder");
    auto request = gate.CreateGoRequestCycle(&holder);
    // A step with the holder still on must keep the request, which ties the later release to the
    // switch-off and not to the mere passing of a frame.
    world.Step(0.016);
    EXPECT_TRUE(gate.IsHasRequest());
    holder.SetActive(false);
    world.Step(0.016);
    EXPECT_FALSE(gate.IsHasRequest());
    EXPECT_TRUE(request->IsFinished());
    // The count was 0 after the release. This new request would drop from 1 to 0 if the late
    // Finish released again.
    gate.AddRequest();
    request->Finish();
    EXPECT_EQ(gate.RequestCount(), 1);
}

TEST_F(RequestCycleTest, ARequestNobodyKeepsIsStillReleasedWhenItsHolderGoes) {
    engine::GameObject& holder = engine::GameObject::Create("holder");
    // Only a weak pointer is kept, so the returned shared pointer is gone after this statement.
    // The request not having expired on the next line shows that something else owns it until the
    // holder goes.
    std::weak_ptr<velmora::RequestControlObj> watched = gate.CreateGoRequestCycle(&holder);
    EXPECT_FALSE(watched.expired());
    world.DestroyImmediate(holder);
    world.Step(0.016);
    EXPECT_FALSE(gate.IsHasRequest());
    EXPECT_TRUE(watched.expired());  // nothing holds on to it any more
}

TEST_F(RequestCycleTest, AMissingHolderReleasesAtTheNextCheck) {
    // A null holder is accepted: the request is taken at once and then treated like one whose
    // holder has gone.
    auto request = gate.CreateGoRequestCycle(nullptr);
    EXPECT_TRUE(gate.IsHasRequest());
    world.Step(0.016);
    EXPECT_FALSE(gate.IsHasRequest());
}

TEST_F(RequestCycleTest, RequestsOutliveTheirGateSafely) {
    engine::GameObject& holder = engine::GameObject::Create("holder");
    std::shared_ptr<velmora::RequestControlObj> request;
    {
        RequestControl shortLived("short");
        // The request is moved out to the outer scope, so the gate is destroyed at the closing
        // brace while its request is still open. Finish then has to cope with a gate that no
        // longer exists.
        request = shortLived.CreateGoRequestCycle(&holder);
        EXPECT_TRUE(shortLived.IsHasRequest());
    }
    EXPECT_NO_THROW(request->Finish());
}

// No ObjDependencyManager is created in this test, so the switch-off goes unnoticed and the
// request stays until Finish.
TEST(RequestControlWithoutWatcher, IsHeldUntilFinish) {
    engine::World world;
    RequestControl gate("alone");
    engine::GameObject& holder = engine::GameObject::Create("holder");
    auto request = gate.CreateGoRequestCycle(&holder);
    holder.SetActive(false);
    world.Step(0.016);
    EXPECT_TRUE(gate.IsHasRequest());
    request->Finish();
    EXPECT_FALSE(gate.IsHasRequest());
}

class GameGatesTest : public ::testing::Test {
protected:
    static std::vector<RequestControl*> Gates() {
        return {&Game::SubLogicRequestControl(), &Game::MainLogicRequestControl(),
                &Game::UserInputRequestControl(), &Game::UserUIInputRequestControl()};
    }
    // Held by pointer so that a test can end one World and start another within its own body.
    std::unique_ptr<testsupport::TestWorld> _world = std::make_unique<testsupport::TestWorld>();
};

TEST_F(GameGatesTest, FourNamedGatesLiveForTheWorld) {
    EXPECT_EQ(Game::SubLogicRequestControl().DebugName(), "sub_logic");
    EXPECT_EQ(Game::MainLogicRequestControl().DebugName(), "main_logic");
    EXPECT_EQ(Game::UserInputRequestControl().DebugName(), "user_input");
    EXPECT_EQ(Game::UserUIInputRequestControl().DebugName(), "user_ui_input");
    // Comparing addresses shows that repeated calls give the same gate, which lets separate
    // callers share one count.
    EXPECT_EQ(&Game::MainLogicRequestControl(), &Game::MainLogicRequestControl());
}

TEST_F(GameGatesTest, ButtonInputPausesWhileEitherInputGateIsHeld) {
    struct Case {
        RequestControl* Gate;
        bool Pauses;
    };
    for (const Case& c :
         {Case{&Game::SubLogicRequestControl(), false}, Case{&Game::MainLogicRequestControl(), false},
          Case{&Game::UserInputRequestControl(), true}, Case{&Game::UserUIInputRequestControl(), true}}) {
        SCOPED_TRACE(c.Gate->DebugName());
        // From the second round on, this also shows that removing the previous case's request
        // ended its pause.
        EXPECT_FALSE(Game::IsButtonInputPausing());
        c.Gate->AddRequest();
        EXPECT_EQ(Game::IsButtonInputPausing(), c.Pauses);
        c.Gate->RemoveRequest();
    }
}

TEST_F(GameGatesTest, AGateHeldInOneWorldIsOpenInTheNext) {
    for (RequestControl* gate : Gates()) gate->AddRequest();
    ASSERT_TRUE(Game::IsButtonInputPausing());
    // The old World is destroyed before the next is built. Assigning the new one directly would
    // construct it while the old one was still alive.
    _world.reset();
    EXPECT_THROW(Game::MainLogicRequestControl(), std::logic_error);  // no World, no gate
    _world = std::make_unique<testsupport::TestWorld>();
    // Gates() is called again because the pointers taken before the reset belong to the old World.
    for (RequestControl* gate : Gates()) EXPECT_FALSE(gate->IsHasRequest()) << gate->DebugName();
    EXPECT_FALSE(Game::IsButtonInputPausing());
}

}  // namespace
