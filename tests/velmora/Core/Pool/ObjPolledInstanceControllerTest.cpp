/*
 * Pins down the frame in which a pooled instance is handed back after it is switched off. The
 * bound callback records the frame number, and stepping the World by hand decides which frame that
 * is. SetUp first creates the component cache and the scheduler that the tests reach through their
 * Ins pointers.
 */
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Handle;

// Switches its target off and on again in its Update of one chosen frame.
class Flicker : public engine::Behaviour {
public:
    Handle<GameObject> Target;
    // With -1 no frame matches, so a Flicker stays idle until a test sets this.
    std::int64_t Frame = -1;
    void Update() override {
        if (engine::Time::FrameCount() != Frame || !Target) return;
        // The target is already off when that frame comes. Switching it on first makes the next
        // line a new deactivation instead of a repeated one.
        Target->SetActive(true);
        Target->SetActive(false);
    }
};

class ObjPolledInstanceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject::Create("ComponentMapManager").AddComponent<ComponentCacheManager>();
        GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
    }

    // A controller whose pool only records the frames of its hand-backs.
    ObjPolledInstanceController& Bound(GameObject& go) {
        auto& controller = go.AddComponent<ObjPolledInstanceController>();
        controller.returnToPoolaction = [this](engine::Component*) {
            returns.push_back(engine::Time::FrameCount());
        };
        return controller;
    }

    engine::World world;
    std::vector<std::int64_t> returns;
};

TEST_F(ObjPolledInstanceControllerTest, ItIsRegisteredAsPooledWhileItLives) {
    GameObject& go = GameObject::Create("pooled");
    auto& controller = Bound(go);
    EXPECT_EQ(ComponentCacheManager::Ins->Get<ObjPolledInstanceController>(&go), &controller);
    world.DestroyImmediate(controller);
    EXPECT_FALSE(ComponentCacheManager::Ins->Contain<ObjPolledInstanceController>(&go));
}

TEST_F(ObjPolledInstanceControllerTest, TheHandBackComesOneFrameAfterTheLastDeactivation) {
    GameObject& go = GameObject::Create("pooled");
    Bound(go);
    auto& flicker = GameObject::Create("flicker").AddComponent<Flicker>();
    flicker.Target = &go;
    flicker.Frame = 1;

    go.SetActive(false);  // its return would run in frame 1, but frame 1 releases it again
    world.Step(0.1);
    EXPECT_TRUE(returns.empty());
    world.Step(0.1);
    // The deactivation in frame 1 decides the time: 1 + 1 = 2. The earlier one, made before the
    // first step, leaves no entry of its own.
    EXPECT_EQ(returns, std::vector<std::int64_t>{2});
    world.Step(0.1);
    EXPECT_EQ(returns.size(), 1u);
}

TEST_F(ObjPolledInstanceControllerTest, AnInstanceWithoutAPoolIsDestroyedOneFrameAfterItIsDisabled) {
    GameObject& loose = GameObject::Create("loose");
    loose.AddComponent<ObjPolledInstanceController>();
    // The handle turns false once the object is gone, so it can still be tested after the step,
    // when the reference can't be used.
    Handle<GameObject> handle = &loose;
    loose.SetActive(false);
    EXPECT_TRUE(handle);
    world.Step(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(ObjPolledInstanceControllerTest, WithoutASchedulerNothingIsHandedBack) {
    GameObject& go = GameObject::Create("pooled");
    Bound(go);
    // The scheduler goes after the controller is bound but before the deactivation, so it is
    // missing just when a hand-back would be scheduled.
    world.DestroyImmediate(ScheduleManager::Ins->GetGameObject());
    go.SetActive(false);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_TRUE(returns.empty());
    EXPECT_TRUE(go.IsAlive());
}

}  // namespace
}  // namespace velmora
