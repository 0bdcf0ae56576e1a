/*
 * Checks MonoExtension helpers that fit a box collider to a model, evaluate curves at random,
 * widen vectors and read a canvas scale. The expected numbers are worked out by hand or obtained
 * by calling the engine directly with the same inputs. Tests that create objects open a TestWorld
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace {

using engine::Vector3;
using velmora::MonoExtension;

// The bounds are centred on the part's own origin, so an unrotated, unscaled part covers half of
// size to either side of at.
engine::GameObject& Part(const char* name, engine::GameObject* parent, Vector3 at, Vector3 size) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::MeshRenderer>().SetLocalBounds({Vector3::Zero(), size});
    return go;
}

TEST(MonoExtensionFitColliderTest, TheBoxTakesTheUnionOfTheActiveRenderersRelativeToItsObject) {
    testsupport::TestWorld world;
    engine::GameObject& holder = engine::GameObject::Create("holder");
    holder.GetTransform().SetPosition({1, 0, 0});
    engine::GameObject& model = engine::GameObject::Create("model");
    Part("a", &model, {0, 0, 0}, {2, 2, 2});
    Part("b", &model, {4, 0, 0}, {2, 4, 2});
    Part("off", &model, {40, 0, 0}, {2, 2, 2}).SetActive(false);

    // Part a spans x from -1 to 1 and b from 3 to 5, so the union runs from -1 to 5: centre 2,
    // size 6. The taller b gives the 4 in y. Counting the inactive part at x = 40 would stretch
    // the box far beyond that.
    engine::BoxCollider& box = MonoExtension::FitColliderTo(holder, model);
    EXPECT_EQ(holder.GetComponent<engine::BoxCollider>(), &box);
    EXPECT_EQ(box.Center(), (Vector3{1, 0, 0}));  // union centre (2, 0, 0) minus the holder's position
    EXPECT_EQ(box.Size(), (Vector3{6, 4, 2}));

    engine::GameObject& empty = engine::GameObject::Create("empty");
    // A model without renderers resets the box to zero, and the collider already on the holder is
    // reused instead of a second one being added.
    engine::BoxCollider& again = MonoExtension::FitColliderTo(holder, empty);
    EXPECT_EQ(&again, &box);
    EXPECT_EQ(box.Center(), Vector3::Zero());
    EXPECT_EQ(box.Size(), Vector3::Zero());
}

TEST(MonoExtensionCurvesTest, RandomEvaluationsDrawTimeThenBlendFromTheSharedGenerator) {
    testsupport::TestWorld world;
    const auto ramp = engine::MinMaxCurve::FromCurves(2, engine::AnimationCurve::Linear(0, 0, 1, 1),
                                                      engine::AnimationCurve::Linear(0, 10, 1, 11));
    // Seeding twice replays the same three draws, first by hand and then inside the helpers. An
    // extra draw, or time and blend taken in the other order, would change the results.
    engine::Random::InitState(7);
    const float time = engine::Random::Range(0.0f, 1.0f);
    const float blend = engine::Random::Range(0.0f, 1.0f);
    const float lerpBlend = engine::Random::Range(0.0f, 1.0f);
    engine::Random::InitState(7);
    EXPECT_FLOAT_EQ(MonoExtension::EvaluateRandomAll(ramp), ramp.Evaluate(time, blend));
    EXPECT_FLOAT_EQ(MonoExtension::EvaluateRandomLerp(ramp, 0.5f), ramp.Evaluate(0.5f, lerpBlend));

    const auto range = engine::MinMaxCurve::FromConstants(3, 5);
    for (int i = 0; i < 50; ++i) {
        const float v = MonoExtension::EvaluateRandomAll(range);
        EXPECT_GE(v, 3.0f);
        EXPECT_LE(v, 5.0f);
    }
    // A constant curve gives 4 whatever the time, even for 9, which lies outside 0 to 1.
    EXPECT_FLOAT_EQ(MonoExtension::EvaluateRandomLerp(engine::MinMaxCurve::FromConstant(4), 9), 4.0f);
}

TEST(MonoExtensionVectorsTest, ToVector4AddsW) {
    EXPECT_EQ(MonoExtension::ToVector4({1, 2, 3}), (engine::Vector4{1, 2, 3, 0}));
    EXPECT_EQ(MonoExtension::ToVector4({1, 2, 3}, 4), (engine::Vector4{1, 2, 3, 4}));
}

TEST(MonoExtensionCanvasScaleTest, TheScaleFollowsTheWidthOrHeightMatch) {
    engine::Screen::SetProfile(engine::ScreenProfile{});  // 1080 x 1920
    testsupport::TestWorld world;
    auto& scaler = engine::GameObject::Create("canvas").AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 2400});  // width ratio 1, height ratio 0.8
    struct Case {
        float match;
        double scale;
    };
    // The two ratios are blended geometrically: at 0.5 the scale is the square root of 1 * 0.8,
    // about 0.894, and not the plain mean 0.9.
    const Case cases[] = {{0, 1}, {1, 0.8}, {0.5f, std::sqrt(0.8)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(MonoExtension::GetCanvasScale(scaler), c.scale, 1e-6);
    }
}

}  // namespace
