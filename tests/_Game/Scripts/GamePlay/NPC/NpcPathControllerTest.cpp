/*
 * Checks the geometry of a walking path: whether a position is on it, the next point ahead, a
 * whole lap of points and the stops that belong to it. Places along the spline are given as t, a
 * fraction of its length, and several tests use a straight 10 m line from the origin so that x is
 * simply 10 t. MakePath builds the objects under an inactive holder and Wire fills the path's
 * authored fields; a test that needs the path awake then activates the holder.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/geometry/Spline.h"
#include "engine/geometry/SplineContainer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Splines place points by a table of chords, a few millimetres from the exact arc length.
constexpr float kAlong = 5e-3f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A path object: a spline container, the path component and a stop-point container, wired before
// the path wakes (as a template would).
struct NpcPathControllerTest : ::testing::Test {
    testsupport::TestWorld world;

    NpcPathController& MakePath(std::vector<Vector3> knots, bool closed,
                                GameObject** containerOut = nullptr) {
        GameObject& holder = GameObject::Create("holder");
        // Objects created below an inactive parent do not wake, so the path stays asleep until
        // Wire has set its fields. Activating the holder later is what wakes it.
        holder.SetActive(false);
        GameObject& object = GameObject::Create("path", &holder);
        auto& spline = object.AddComponent<engine::SplineContainer>();
        spline.SetSpline(engine::Spline(std::move(knots), closed));
        GameObject& container = GameObject::Create("Stops", &object);
        if (containerOut) *containerOut = &container;
        auto& path = object.AddComponent<NpcPathController>();
        Wire(path, spline, container);
        return path;
    }
    static void Wire(NpcPathController& path, engine::SplineContainer& spline, GameObject& container);
};

// The test reaches the authored fields the way a template does: through the authored-field list.
void NpcPathControllerTest::Wire(NpcPathController& path, engine::SplineContainer& spline,
                                 GameObject& container) {
    engine::FieldList<NpcPathController> fields;
    NpcPathController::AuthoredFields(fields);
    engine::BuildContext build;
    build.Objects[""] = &spline.GetGameObject();
    build.Objects["Stops"] = &container;
    engine::AuthoringContext context;
    std::set<std::string> paths{"", "Stops"};
    context.ObjectPaths = &paths;
    for (const auto& [name, compile] : fields.Fields()) {
        // The empty name stands for the spline's own object. Whatever field is not _spline is
        // pointed at Stops, so a newly authored field would be too. Both names are registered
        // above in build.Objects and in ObjectPaths.
        nlohmann::ordered_json json = {{"object", name == "_spline" ? "" : "Stops"}};
        compile(json, context)(path, build);
    }
}

TEST_F(NpcPathControllerTest, ALapOfATenMetrePathHoldsTwentyEightPointsAndWrapsPastTheSeam) {
    NpcPathController& path = MakePath({{0, 0, 0}, {10, 0, 0}}, false);
    path.GetGameObject().Parent()->SetActive(true);
    ASSERT_NEAR(path.Length(), 10.0f, 1e-4f);
    // Points lie 0.35 m apart, the first one step past the start: 10 / 0.35 is 28.57, so 28 fit
    // and the last is at 9.8 m. From t 0.5, index 13 is at 5 + 14 x 0.35 = 9.9 m and index 14 at
    // 10.25, which wraps to 0.25.
    const auto lap = path.GenerateLoopPathByT(0);
    ASSERT_EQ(lap.size(), 28u);
    EXPECT_NEAR(lap.front().x, 0.35f, kAlong);
    EXPECT_NEAR(lap.back().x, 9.8f, kAlong);
    const auto wrapped = path.GenerateLoopPathByT(0.5f);
    ASSERT_EQ(wrapped.size(), 28u);
    EXPECT_NEAR(wrapped.front().x, 5.35f, kAlong);
    EXPECT_NEAR(wrapped[13].x, 9.9f, kAlong);
    EXPECT_NEAR(wrapped[14].x, 0.25f, kAlong);  // past the seam, at the start again
    EXPECT_NEAR(wrapped.back().x, 4.8f, kAlong);

    // A lap whose length is a whole number of steps ends on its starting point.
    NpcPathController& seven = MakePath({{0, 0, 0}, {7, 0, 0}}, false);
    const auto exact = seven.GenerateLoopPathByT(0);
    ASSERT_EQ(exact.size(), 20u);
    EXPECT_NEAR(exact.back().x, 0.0f, kAlong);
}

TEST_F(NpcPathControllerTest, APathTooLongForAnyLapIsAnErrorNamingIt) {
    NpcPathController& path = MakePath({{0, 0, 0}, {1e18f, 0, 0}}, false);
    path.GetGameObject().Parent()->SetActive(true);
    // Shows that the length itself is finite, so the error has to come from the number of points,
    // about 2.9e18 at 0.35 m each.
    ASSERT_TRUE(std::isfinite(path.Length()));
    try {
        path.GenerateLoopPathByT(0);
        ADD_FAILURE() << "a lap was made";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("'path' is too long to walk"), std::string::npos) << e.what();
    }
}

TEST_F(NpcPathControllerTest, OnPathMeansNearerThanThirtyCentimetresToASample) {
    NpcPathController& path = MakePath({{0, 0, 0}, {10, 0, 0}}, false);
    struct Case {
        Vector3 position;
        bool onPath;
        float t;
    };
    // The third position is 0.22 m from the line, the root of 0.01 + 0.04. The nearest sample and
    // its t are filled in when the answer is false too, and the last row shows that the samples
    // end at 0.98, short of the far end.
    const Case cases[] = {
        {{0, 0, 0.299f}, true, 0},     {{0, 0, 0.3f}, false, 0},
        {{4, 0.1f, 0.2f}, true, 0.4f}, {{4, 5, 0}, false, 0.4f},  // height counts: the distance is 3D
        {{12, 0, 0}, false, 0.98f},
    };
    for (const Case& c : cases) {
        Vector3 nearest;
        float t = -1;
        EXPECT_EQ(path.IsOnPath(c.position, nearest, t), c.onPath) << c.position.x << "," << c.position.z;
        EXPECT_NEAR(t, c.t, 1e-4f);
        EXPECT_NEAR(nearest.x, c.t * 10, kAlong);
    }
}

TEST_F(NpcPathControllerTest, TheNextPointLiesTwoPointTwoMetresOnAndWrapsPastTheEnd) {
    NpcPathController& path = MakePath({{0, 0, 0}, {10, 0, 0}}, false);
    float t = -1;
    Vector3 p = path.GetNextPointPnPathByT(0.25f, t);
    EXPECT_NEAR(t, 0.47f, 1e-5f);
    EXPECT_NEAR(p.x, 4.7f, kAlong);
    // 2.2 m is 0.22 of the length, so 0.9 becomes 1.12 and wraps to 0.12. A t below the one passed
    // in tells that the end was crossed.
    p = path.GetNextPointPnPathByT(0.9f, t);  // less than 2.2 m before the end
    EXPECT_NEAR(t, 0.12f, 1e-5f);
    EXPECT_LT(t, 0.9f);
    EXPECT_NEAR(p.x, 1.2f, kAlong);
}

TEST_F(NpcPathControllerTest, AZeroLengthSplineYieldsNoSamplesAndNoNaN) {
    for (const std::vector<Vector3>& knots :
         {std::vector<Vector3>{}, std::vector<Vector3>{{3, 0, 3}, {3, 0, 3}}}) {
        NpcPathController& path = MakePath(knots, true);
        // Starting values that differ from the expected results, so the checks below prove that
        // the outputs are written even when there is no sample.
        Vector3 nearest{9, 9, 9};
        float t = -1;
        EXPECT_FALSE(path.IsOnPath({5, 0, 5}, nearest, t));
        EXPECT_EQ(nearest, Vector3::Zero());
        EXPECT_EQ(t, 0.0f);
        float next = -1;
        const Vector3 p = path.GetNextPointPnPathByT(0.5f, next);
        EXPECT_EQ(next, 0.0f);
        EXPECT_TRUE(Finite(p));
        EXPECT_TRUE(path.GenerateLoopPathByT(0.5f).empty());
    }
    // Shorter than one lap step: no lap either.
    EXPECT_TRUE(MakePath({{0, 0, 0}, {0.3f, 0, 0}}, false).GenerateLoopPathByT(0).empty());
}

TEST_F(NpcPathControllerTest, StopPointsAreTheActiveNodesUnderTheContainerInHierarchyOrder) {
    GameObject* container = nullptr;
    NpcPathController& path = MakePath({{0, 0, 0}, {10, 0, 0}}, false, &container);
    GameObject& a = GameObject::Create("A", container);
    GameObject::Create("A1", &a);
    GameObject& hidden = GameObject::Create("Hidden", container);
    GameObject::Create("UnderHidden", &hidden);
    hidden.SetActive(false);
    GameObject::Create("B", container);
    // The whole tree stands before the path wakes. UnderHidden is active itself but is left out
    // with its parent, A1 comes before B because children follow their parent directly, and the
    // container itself is not listed.
    path.GetGameObject().Parent()->SetActive(true);  // wakes the path
    std::vector<std::string> names;
    for (const auto& p : path.StopPoints()) names.push_back(p->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
}

}  // namespace
}  // namespace game
