/*
 * Checks Transform's geometry: y-up, left-handed axes, local values composed through the parents
 * into world values, and world setters that work back to the local ones. Hand-worked numbers are
 * compared within a tolerance by ExpectNear and ExpectSameRotation. The closing test instead
 * recomputes world values from local ones with Compose and has ExpectExactly compare them bit for
 * bit in effect, after each of a series of changes. A cached world value that missed a change
 * higher up would show there.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Absolute tolerance per axis, wide enough for the rounding that float rotations leave behind.
constexpr float kTol = 1e-4f;

// Checks the axes one by one but prints both whole vectors, so a failure on one axis shows the
// others as well.
void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, kTol) << "expected " << expected << " got " << actual;
    EXPECT_NEAR(expected.y, actual.y, kTol) << "expected " << expected << " got " << actual;
    EXPECT_NEAR(expected.z, actual.z, kTol) << "expected " << expected << " got " << actual;
}

// Compares the angle between the two because q and -q describe the same rotation, so their
// components may differ where the rotation does not.
void ExpectSameRotation(const Quaternion& expected, const Quaternion& actual) {
    EXPECT_LT(Quaternion::Angle(expected, actual), 0.01f) << "expected " << expected << " got " << actual;
}

class TransformTest : public ::testing::Test {
protected:
    // Every game object already has a transform, so none is added here. A null parent makes a
    // root.
    Transform& Make(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent).GetTransform();
    }
    testsupport::TestWorld world;
};

TEST_F(TransformTest, PositiveXRotationTiltsForwardDown) {
    Transform& t = Make("t");
    t.SetEulerAngles({30, 0, 0});
    // Forward becomes (0, -sin 30, cos 30) and up tips towards it. Right is the axis of the turn,
    // so it stays put.
    ExpectNear({0, -0.5f, 0.8660254f}, t.Forward());
    ExpectNear({0, 0.8660254f, 0.5f}, t.Up());
    ExpectNear({1, 0, 0}, t.Right());
}

TEST_F(TransformTest, AxesAreLeftHandedWithYUp) {
    Transform& t = Make("t");
    ExpectNear(Vector3::Forward(), t.Forward());
    t.SetEulerAngles({0, 90, 0});  // turning right about up brings forward onto +x
    ExpectNear({1, 0, 0}, t.Forward());
    ExpectNear({0, 0, -1}, t.Right());
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent.GetGameObject());
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalScale({1, 3, 1});

    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns by 90
    // degrees to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    ExpectNear({3, 2, 3}, child.Position());
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), child.Rotation());
    // Scales multiply axis by axis: 2 * 1, 2 * 3, 2 * 1.
    ExpectNear({2, 6, 2}, child.LossyScale());
    ExpectNear({0, 0, -1}, child.Forward());
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(&parent.GetChild(0), &child);
}

TEST_F(TransformTest, ReadsFollowTheParentEveryTime) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent.GetGameObject());
    child.SetLocalPosition({0, 0, 1});
    parent.SetPosition({5, 0, 0});
    ExpectNear({5, 0, 1}, child.Position());
    // The child was read just before, so a world position kept from that read would be stale now.
    // The turn takes its offset (0, 0, 1) to (-1, 0, 0), which gives 5 - 1 = 4 on x.
    parent.SetEulerAngles({0, -90, 0});
    ExpectNear({4, 0, 0}, child.Position());
}

TEST_F(TransformTest, SettingWorldValuesSetsTheMatchingLocalOnes) {
    Transform& parent = Make("parent");
    parent.SetPosition({1, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent.GetGameObject());

    child.SetPosition({1, 0, 4});
    ExpectNear({1, 0, 4}, child.Position());
    // The offset from the parent is (0, 0, 4). Undoing the 90 degree turn gives (-4, 0, 0), and
    // undoing the scale of 2 gives (-2, 0, 0).
    ExpectNear({-2, 0, 0}, child.LocalPosition());
    ExpectNear(parent.InverseTransformPoint({1, 0, 4}), child.LocalPosition());

    child.SetRotation(Quaternion::Identity());
    ExpectSameRotation(Quaternion::Identity(), child.Rotation());
    // The local rotation has to cancel the parent's 90 degrees for the world rotation to be the
    // identity.
    ExpectSameRotation(Quaternion::Euler(0, -90, 0), child.LocalRotation());
}

TEST_F(TransformTest, TransformPointRoundTrips) {
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({10, 20, 30});
    // The uneven scale makes the order matter: the inverse has to undo position, then rotation,
    // then scale.
    t.SetLocalScale({2, 0.5f, 3});
    const Vector3 local{0.3f, -1.2f, 4};
    ExpectNear(local, t.InverseTransformPoint(t.TransformPoint(local)));
    // Directions take only the rotation. The position and scale set above must leave no trace in
    // the result.
    ExpectNear(Quaternion::Euler(10, 20, 30) * Vector3::Forward(), t.TransformDirection(Vector3::Forward()));
    ExpectNear(Vector3::Forward(), t.InverseTransformDirection(t.Forward()));
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = Make("kept");
    kept.SetPosition({1, 2, 3});
    kept.SetEulerAngles({0, 45, 0});
    kept.SetParent(&parent, true);
    ExpectNear({1, 2, 3}, kept.Position());
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), kept.Rotation());
    // World scale is kept as well: under a parent scaled by 2 the local scale has to become 0.5.
    ExpectNear({1, 1, 1}, kept.LossyScale());

    Transform& local = Make("local");
    local.SetPosition({1, 2, 3});
    local.SetParent(&parent, false);
    ExpectNear({1, 2, 3}, local.LocalPosition());
    // Here the local values stay and the world position moves: (1, 2, 3) doubles to (2, 4, 6),
    // turns to (6, 4, -2) and ends at (16, 4, -2).
    ExpectNear(parent.TransformPoint({1, 2, 3}), local.Position());

    kept.SetParent(nullptr, true);
    ExpectNear({1, 2, 3}, kept.Position());
    // Without a parent, local and world position are the same.
    ExpectNear({1, 2, 3}, kept.LocalPosition());
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    struct Case {
        Vector3 from, target, forward;
    };
    // In the third case the offset is (0, -1, 1), and dividing by its length, the square root of
    // 2, gives the 0.7071 values.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, -3}, {0, 0, -1}},
        {{1, 1, 1}, {1, 0, 2}, {0, -0.70710677f, 0.70710677f}},
    };
    for (const Case& c : cases) {
        Transform& t = Make("t");
        t.SetPosition(c.from);
        t.LookAt(c.target);
        ExpectNear(c.forward, t.Forward());
        EXPECT_GT(t.Up().y, 0.0f);  // kept upright
    }
}

TEST_F(TransformTest, LookAtWorksInWorldSpaceUnderARotatedParent) {
    Transform& parent = Make("parent");
    parent.SetEulerAngles({0, 90, 0});
    parent.SetPosition({0, 0, 5});
    Transform& child = Make("child", &parent.GetGameObject());
    Transform& target = Make("target");
    target.SetPosition({0, 0, 0});
    child.LookAt(target);
    // The child sits at (0, 0, 5) with its parent, so the target lies along -z. Storing the world
    // rotation as the local one would add the parent's turn and give (-1, 0, 0).
    ExpectNear({0, 0, -1}, child.Forward());
}

TEST_F(TransformTest, LookAtOwnPositionChangesNothing) {
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({0, 30, 0});
    // The offset to the target has zero length and gives no heading, so the rotation already set
    // must stay.
    t.LookAt({1, 2, 3});
    ExpectSameRotation(Quaternion::Euler(0, 30, 0), t.Rotation());
}

TEST_F(TransformTest, RotateIsLocalAndTranslateIsWorld) {
    Transform& parent = Make("parent");
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = Make("child", &parent.GetGameObject());
    child.Rotate({0, 90, 0});
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), child.LocalRotation());
    // The child now faces -z in the world, yet it moves along world +z. In the parent's turned
    // frame that same move reads (-1, 0, 0).
    child.Translate({0, 0, 1});
    ExpectNear({0, 0, 1}, child.Position());
    ExpectNear({-1, 0, 0}, child.LocalPosition());
}

TEST_F(TransformTest, TheTransformCannotBeDestroyed) {
    GameObject& go = GameObject::Create("a");
    Transform& t = go.GetTransform();
    LogCapture log;
    Destroy(&t);
    DestroyImmediate(&t);
    // Lets a frame pass without moving time, so that a destroy put off until the end of a frame
    // would also have taken effect before the checks.
    world.Step(0.0);
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
    EXPECT_TRUE(t.IsAlive());
    EXPECT_EQ(&go.GetTransform(), &t);
    // The transform also keeps its place as the first entry in the component list.
    EXPECT_EQ(go.Components()[0].get(), &t);
}

}  // namespace

namespace {

// World values composed through every parent from the local values, as the contract states them.
struct Composed {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale;
};
// Recurses to the root and uses only local values, so no cached world value can get into the
// expected result. A root's world values are its local ones.
Composed Compose(const Transform& t) {
    const Transform* p = t.Parent();
    if (!p) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Composed up = Compose(*p);
    // Results are compared exactly, so the grouping of the operations matters: the same formula in
    // another order could round differently in the last bits.
    return {up.Position + up.Rotation * Vector3::Scale(up.Scale, t.LocalPosition()),
            up.Rotation * t.LocalRotation(), Vector3::Scale(up.Scale, t.LocalScale())};
}

// Uses == on each component with no tolerance, so even a slightly stale value fails. A NaN fails
// too, since it equals nothing.
void ExpectExactly(const Composed& expected, const Transform& t) {
    const Vector3 p = t.Position(), s = t.LossyScale();
    const Quaternion q = t.Rotation();
    EXPECT_TRUE(p.x == expected.Position.x && p.y == expected.Position.y && p.z == expected.Position.z)
        << "expected " << expected.Position << " got " << p;
    EXPECT_TRUE(q.x == expected.Rotation.x && q.y == expected.Rotation.y && q.z == expected.Rotation.z &&
                q.w == expected.Rotation.w)
        << "expected " << expected.Rotation << " got " << q;
    EXPECT_TRUE(s.x == expected.Scale.x && s.y == expected.Scale.y && s.z == expected.Scale.z)
        << "expected " << expected.Scale << " got " << s;
}

TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem) {
    // root > a > b > leaf, plus a second tree; every leaf read is cached before the next change.
    Transform& root = Make("root");
    Transform& a = Make("a", &root.GetGameObject());
    Transform& b = Make("b", &a.GetGameObject());
    Transform& leaf = Make("leaf", &b.GetGameObject());
    Transform& elsewhere = Make("elsewhere");
    // Shares the parent a but is not above leaf at first, so moving it must change nothing until b
    // is reparented under it.
    Transform& sibling = Make("sibling", &a.GetGameObject());
    // Turned and unevenly scaled values at each level make a parent left out of the composition
    // visible in the result.
    for (Transform* t : {&root, &a, &b, &leaf, &elsewhere, &sibling}) {
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalEulerAngles({10, 20, 30});
        t->SetLocalScale({1.5f, 1, 0.5f});
    }
    // The changes run in this order and build on each other. First b goes under elsewhere, then
    // under sibling, and the names "no longer above" and "now above" are true only after those two
    // steps, so entries cannot be reordered freely.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"root local position",
         [&] {
             root.SetLocalPosition({4, 0, -2});
         }},
        {"root rotation",
         [&] {
             root.SetRotation(Quaternion::Euler({0, 90, 0}));
         }},
        {"a local scale",
         [&] {
             a.SetLocalScale({2, 2, 2});
         }},
        {"b Rotate",
         [&] {
             b.Rotate({0, 0, 45});
         }},
        {"b world position",
         [&] {
             b.SetPosition({-3, 1, 7});
         }},
        {"a euler angles",
         [&] {
             a.SetLocalEulerAngles({5, 0, 0});
         }},
        {"sibling moved (no effect)",
         [&] {
             sibling.SetLocalPosition({9, 9, 9});
         }},
        {"b reparented, world kept", [&] { b.SetParent(&elsewhere); }},
        {"b reparented, local kept", [&] { b.SetParent(&sibling, false); }},
        {"elsewhere moved (no longer above)",
         [&] {
             elsewhere.SetLocalPosition({0, 50, 0});
         }},
        {"sibling moved (now above)",
         [&] {
             sibling.SetLocalPosition({0, -5, 0});
         }},
        {"a made a root", [&] { a.SetParent(nullptr, false); }},
        {"leaf Translate",
         [&] {
             leaf.Translate({1, 1, 1});
         }},
    };
    // Checks the starting state and also reads leaf's world values once, so there is something to
    // go stale before the first change.
    ExpectExactly(Compose(leaf), leaf);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const Vector3 before = b.Position();
        change();
        ExpectExactly(Compose(leaf), leaf);
        ExpectExactly(Compose(b), b);
        // Only this entry moves b to a new parent while keeping its world position, because
        // SetParent without the flag keeps world values. The local position is worked out anew,
        // hence the tolerance. Name is a C string, so without std::string the == would compare
        // addresses.
        if (std::string(name) == "b reparented, world kept") ExpectNear(before, b.Position());
    }
}

}  // namespace
