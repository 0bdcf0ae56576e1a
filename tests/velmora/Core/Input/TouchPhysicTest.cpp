#include "velmora/Core/Input/TouchPhysic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using velmora::PhysicEnvType;
using velmora::TouchEnvInfo;
using velmora::TouchHitInfo;
using velmora::TouchPhysic;

namespace {

class TouchPhysicTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
        first = &engine::GameObject::Create("first").AddComponent<engine::Camera>();
        second = &engine::GameObject::Create("second").AddComponent<engine::Camera>();
    }
    testsupport::TestWorld world;
    engine::Camera* first = nullptr;
    engine::Camera* second = nullptr;
};

TEST_F(TouchPhysicTest, SetUpsGoToTheNamedOrTheFirstCamera) {
    TouchPhysic::AddCam(first);
    TouchPhysic::AddCam(second);
    TouchPhysic::AddEnv(PhysicEnvType::ThreeD, false, second);
    TouchPhysic::AddEnv(PhysicEnvType::TwoD);
    TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();
    EXPECT_EQ(info.PhysicEnvType, PhysicEnvType::TwoD);
    EXPECT_TRUE(info.FrameInput);
}

TEST_F(TouchPhysicTest, RegistrationFailuresThrow) {
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError);
    EXPECT_THROW(TouchPhysic::AddCam(nullptr), engine::ArgumentNullError);
    TouchPhysic::AddCam(first);
    EXPECT_THROW(TouchPhysic::AddCam(first), engine::ArgumentError);
    EXPECT_THROW(TouchPhysic::AddEnv(PhysicEnvType::TwoD, true, second), engine::KeyNotFoundError);
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::ArgumentOutOfRangeError);
}

TEST(TouchPhysicWorldTest, ServedSetUpsAreEmptiedEveryFrameAndOthersKeepTheirHits) {
    struct Case {
        std::string Name;
        bool FrameInput;
        std::size_t HitsAfterFrame;
    };
    const std::vector<Case> cases = {{"served", true, 0}, {"not served", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::TestWorld world;
        engine::GameObject::Create("TouchPhysic").AddComponent<TouchPhysic>();
        TouchPhysic::AddCam(&engine::GameObject::Create("first").AddComponent<engine::Camera>());
        TouchPhysic::AddEnv(PhysicEnvType::ThreeD, c.FrameInput);
        TouchEnvInfo& info = TouchPhysic::GetDefaultTouchHitInfos();
        info.TouchHitInfos.push_back(TouchHitInfo{});
        world.StepFrames(1, 0.016);
        EXPECT_EQ(info.TouchHitInfos.size(), c.HitsAfterFrame);
    }
}

TEST(TouchPhysicWorldTest, RegistrationsEndWithTheirWorld) {
    {
        testsupport::TestWorld world;
        TouchPhysic::AddCam(&engine::GameObject::Create("cam").AddComponent<engine::Camera>());
        TouchPhysic::AddEnv(PhysicEnvType::TwoD);
        EXPECT_NO_THROW(TouchPhysic::GetDefaultTouchHitInfos());
    }
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError) << "no world";
    testsupport::TestWorld next;
    EXPECT_THROW(TouchPhysic::GetDefaultTouchHitInfos(), engine::InvalidOperationError)
        << "the next world starts with no camera";
    EXPECT_THROW(TouchPhysic::AddEnv(PhysicEnvType::TwoD), engine::InvalidOperationError);
}

}  // namespace
