/*
 * Tests how scene objects behave through their public calls: creation, hierarchy order,
 * activation, component lookups, reparenting and destruction. Tests in the fixture work on a
 * shared world and build small trees with GameObject::Create. Probe components write their hooks
 * to a trace, which Take() hands over and empties, so a test calls it first to drop the set-up
 * lines and again to compare what its own step caused. Marker components carry an Id that shows
 * which objects a lookup found and in what order. Destroy works at the flush in world.Step, while
 * DestroyImmediate works at once, and many checks sit between the two.
 */
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/Probe.h"

using namespace engine;
using enginetest::Ids;
using enginetest::IMarked;
using enginetest::Lines;
using enginetest::Marker;
using enginetest::Other;
using enginetest::Probe;
using enginetest::Trace;

namespace {

// The world member and Take() come from the base fixture; this class adds only the sample tree
// used by the lookup tests.
class GameObjectTest : public enginetest::EngineFixture {
protected:
    // root{a{a1}, b(inactive){b1}}, each with a Marker named after it.
    GameObject& MakeTree() {
        // A full depth-first walk of this tree reads root, a, a1, b, b1, so the expected lists in
        // the tests follow from the order of creation here.
        GameObject& root = GameObject::Create("root");
        root.AddComponent<Marker>("root");
        GameObject& a = GameObject::Create("a", &root);
        a.AddComponent<Marker>("a");
        GameObject::Create("a1", &a).AddComponent<Marker>("a1");
        GameObject& b = GameObject::Create("b", &root);
        b.AddComponent<Marker>("b");
        GameObject::Create("b1", &b).AddComponent<Marker>("b1");
        // Switched off last, after b1 exists. b1 keeps its own active flag and is inactive solely
        // because of b, which lets the tests tell the two states apart.
        b.SetActive(false);
        return root;
    }
};

TEST_F(GameObjectTest, CreateMakesAnActiveRootWithItsTransformFirst) {
    GameObject& go = GameObject::Create("ship");
    EXPECT_EQ(go.Name(), "ship");
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(go.ActiveInHierarchy());
    EXPECT_EQ(go.Parent(), nullptr);
    // Nothing has been added yet, so the single component is the Transform that Create itself
    // supplies.
    ASSERT_EQ(go.Components().size(), 1u);
    EXPECT_EQ(go.Components()[0].get(), &go.GetTransform());
    EXPECT_EQ(go.GetComponent<Transform>(), &go.GetTransform());
    // Lookups of the Transform's own bases find it first too.
    go.AddComponent<Marker>("m");
    // A lookup returns the first match in component order. The Marker is a Component too, but it
    // stands behind the Transform and must not win.
    EXPECT_EQ(go.GetComponent<engine::Component>(), &go.GetTransform());
    EXPECT_EQ(go.GetComponent<const engine::Object>(), &go.GetTransform());
    // Two matches: the Transform and the Marker added above.
    EXPECT_EQ(go.GetComponents<engine::Component>().size(), 2u);
    EXPECT_EQ(go.GetComponents<Transform>(), (std::vector<Transform*>{&go.GetTransform()}));
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&go}));
    EXPECT_EQ(go.SceneHandle(), world.ActiveSceneIndex());
    EXPECT_EQ(go.Tag(), "Untagged");
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrder) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root);
    GameObject& b = GameObject::Create("b", &root);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(&root.Child(0), &a);
    EXPECT_EQ(root.Children(), (std::vector<GameObject*>{&a, &b}));
    // Positions count from zero, so a is 0 and b is 1.
    EXPECT_EQ(b.SiblingIndex(), 1);
    EXPECT_EQ(root.FindChild("b"), &b);
    EXPECT_EQ(root.FindChild("c"), nullptr);
    EXPECT_TRUE(b.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(b));
    EXPECT_EQ(b.Parent(), &root);
    // Children must not appear among the world's roots, even though they were made by the same
    // Create call.
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&root}));
}

TEST_F(GameObjectTest, SetActiveUpdatesTheWholeSubtreeBeforeAnyHook) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Probe>("root");
    GameObject& child = GameObject::Create("child", &root);
    child.AddComponent<Probe>("child");
    // Drops the hooks caused by adding the probes, so the final comparison holds the two toggles
    // alone.
    Take();
    std::vector<bool> childStateSeenByRoot;
    // Called from within a hook, so it samples the child's state while the root's own hook is
    // still running. A subtree updated object by object would show the child's old state here.
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "root") childStateSeenByRoot.push_back(child.ActiveInHierarchy());
        (void)hook;
    };
    root.SetActive(false);
    root.SetActive(true);
    // The callback refers to locals of this test, so it is cleared before they go out of scope.
    Trace::React = nullptr;
    // The child already reads inactive in root.OnDisable and active again in root.OnEnable, before
    // its own hooks have run.
    EXPECT_EQ(childStateSeenByRoot, (std::vector<bool>{false, true}));
    EXPECT_EQ(Take(), (Lines{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}));
}

TEST_F(GameObjectTest, HooksRunParentFirstDepthFirstInChildOrder) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Probe>("root");
    GameObject& a = GameObject::Create("a", &root);
    a.AddComponent<Probe>("a");
    GameObject::Create("a1", &a).AddComponent<Probe>("a1");
    GameObject::Create("b", &root).AddComponent<Probe>("b");
    Take();
    root.SetActive(false);
    // a1 comes before b: the walk finishes a's subtree before it goes on to the next sibling. A
    // breadth-first walk would give b before a1.
    EXPECT_EQ(Take(), (Lines{"root.OnDisable", "a.OnDisable", "a1.OnDisable", "b.OnDisable"}));
}

TEST_F(GameObjectTest, ActiveSelfSurvivesParentToggles) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root);
    child.AddComponent<Probe>("child");
    child.SetActive(false);
    // The child is off by its own flag already, so switching the root off changes nothing for it.
    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    Take();
    root.SetActive(true);
    // The root is active again, but the child's own flag still holds it back, so no hook runs.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(true);
    // With the parent active, setting the child's own flag is now enough to enable it.
    EXPECT_EQ(Take(), (Lines{"child.OnEnable"}));
}

TEST_F(GameObjectTest, SetActiveToTheSameValueRunsNoHooks) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    Take();
    // The object is active from creation, so this call changes no state and must not repeat
    // OnEnable.
    go.SetActive(true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameObjectTest, ComponentLookupsRunInComponentOrderAndSeeInterfaces) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Marker>("m1");
    go.AddComponent<Other>();
    go.AddComponent<Marker>("m2");
    EXPECT_EQ(go.GetComponent<Marker>()->Id, "m1");
    EXPECT_EQ(Ids(go.GetComponents<Marker>()), (std::vector<std::string>{"m1", "m2"}));
    // The lookup also accepts an interface type: both Markers match and Other does not.
    EXPECT_EQ(go.GetComponents<IMarked>().size(), 2u);
    // Three behaviours: m1, Other and m2. The Transform is a component but does not count as a
    // Behaviour.
    EXPECT_EQ(go.GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    // A component sees its siblings through the same lookups.
    EXPECT_NE(go.GetComponent<Other>()->GetComponent<Marker>(), nullptr);
}

TEST_F(GameObjectTest, DestroyedComponentLeavesTheLookupsAtOnceWhenImmediate) {
    GameObject& go = GameObject::Create("a");
    Marker& first = go.AddComponent<Marker>("m1");
    go.AddComponent<Marker>("m2");
    Destroy(&first);
    EXPECT_EQ(go.GetComponent<Marker>()->Id, "m1");  // deferred: still there until the flush
    world.Step(0.0);
    EXPECT_EQ(go.GetComponent<Marker>()->Id, "m2");
    // No Step follows: the lookups on the next lines must already miss m2.
    DestroyImmediate(go.GetComponent<Marker>());
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(go.GetComponents<Marker>().empty());
}

TEST_F(GameObjectTest, InChildrenIsDepthFirstAndSkipsInactiveUnlessAsked) {
    GameObject& root = MakeTree();
    // b is inactive, so its whole subtree is left out, including b1, whose own flag is still set.
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root", "a", "a1"}));
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"root", "a", "a1", "b", "b1"}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->Id, "root");
    GameObject& b = *root.FindChild("b");
    // The starting object gets no exception: an inactive one is skipped like any other unless the
    // argument asks for it.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true)->Id, "b");
    EXPECT_EQ(b.FindChild("b1")->GetComponentInChildren<Marker>(true)->Id, "b1");
}

TEST_F(GameObjectTest, InParentWalksUpToTheRoot) {
    GameObject& root = MakeTree();
    GameObject& a1 = *root.FindChild("a")->FindChild("a1");
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->Id, "a1");
    // Upward walks list the nearest object first, the reverse of the downward order.
    EXPECT_EQ(Ids(a1.GetComponentsInParent<Marker>()), (std::vector<std::string>{"a1", "a", "root"}));
    EXPECT_EQ(a1.GetComponentInParent<Other>(), nullptr);
    // Other is put on the root alone, so the next lookup must climb two levels from a1 to find it.
    root.AddComponent<Other>();
    EXPECT_NE(a1.GetComponentInParent<Other>(), nullptr);
    GameObject& b1 = *root.FindChild("b")->FindChild("b1");
    // b1 and b are inactive and skipped; the walk goes on to the active root.
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->Id, "root");
}

TEST_F(GameObjectTest, InParentFromAnInactiveObjectIncludesItWhenAsked) {
    GameObject& root = MakeTree();
    GameObject& b1 = *root.FindChild("b")->FindChild("b1");
    // With inactive objects included, the walk starts at b1 itself and passes through b to the
    // root.
    EXPECT_EQ(Ids(b1.GetComponentsInParent<Marker>(true)), (std::vector<std::string>{"b1", "b", "root"}));
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& go = GameObject::Create("go");
    go.AddComponent<Probe>("p");
    Take();
    // The object's own flag stays set. Its state in the hierarchy changes with the new parent, and
    // that change is what triggers OnDisable.
    go.SetParent(&off);
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Lines{"p.OnDisable"}));
    // A null parent makes the object a root again, free of the inactive parent, so it is enabled
    // once more.
    go.SetParent(nullptr);
    EXPECT_TRUE(go.ActiveInHierarchy());
    EXPECT_EQ(Take(), (Lines{"p.OnEnable"}));
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&off, &go}));
}

TEST_F(GameObjectTest, MovingUnderOwnDescendantIsRefusedAndLogged) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root);
    // Capturing begins after the tree is built, so the two errors counted below are the two
    // refused moves.
    LogCapture log;
    root.SetParent(&child);
    // An object as its own parent would close a loop as well, and is refused in the same way.
    root.SetParent(&root);
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
    // A refused move leaves both links as they were: root is still a root and child is still under
    // it.
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
}

TEST_F(GameObjectTest, AddingToADestroyedObjectThrows) {
    GameObject& go = GameObject::Create("a");
    DestroyImmediate(&go);
    // The add must fail with an exception and not attach a component to an object that is already
    // torn down.
    EXPECT_THROW(go.AddComponent<Marker>(), MissingReferenceError);
}

TEST_F(GameObjectTest, AddingToAnInactiveObjectDefersAwake) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    // The component is attached to an inactive object, so its Awake waits for the first
    // activation.
    Probe& p = go.AddComponent<Probe>("p");
    EXPECT_FALSE(p.IsAwake());
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_TRUE(p.IsAwake());
    // Awake must come before OnEnable, also when both were held back and run in the same call.
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable"}));
}

TEST_F(GameObjectTest, DestroyTakesTheChildrenAtTheFlush) {
    GameObject& root = MakeTree();
    // Handles are used because they can be asked after the destruction, when they read as false;
    // plain references would dangle.
    Handle<GameObject> a1 = root.FindChild("a")->FindChild("a1");
    Handle<GameObject> b1 = root.FindChild("b")->FindChild("b1");
    Destroy(&root);
    // Destroy has merely queued the root, so its grandchild is still alive until the Step below
    // flushes the queue.
    EXPECT_TRUE(a1);
    world.Step(0.0);
    EXPECT_FALSE(a1);
    EXPECT_FALSE(b1);
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(GameObjectTest, KeptObjectsReportTheKeptScene) {
    GameObject& plain = GameObject::Create("plain");
    GameObject& go = GameObject::Create("a");
    GameObject& child = GameObject::Create("child", &go);
    EXPECT_EQ(child.SceneHandle(), 0);  // no scene loaded yet: still not the kept scene
    DontDestroyOnLoad(child);           // keeps the whole root
    EXPECT_EQ(go.SceneHandle(), -1);
    EXPECT_EQ(child.SceneHandle(), -1);
    EXPECT_EQ(plain.SceneHandle(), 0);
    world.RegisterScene(3, "Three", [] {});
    // The scene is current as soon as this call returns: the object created next reports 3 with no
    // Step in between, while the kept child still reports -1.
    world.LoadScene(3);
    EXPECT_EQ(GameObject::Create("later").SceneHandle(), 3);
    EXPECT_EQ(child.SceneHandle(), -1);
}

// Turns a list of objects into their names in the same order, so that order can be compared and a
// failure prints readable text. An empty list gives an empty result.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* g : objects) out.push_back(g->Name());
    return out;
}

TEST_F(GameObjectTest, SiblingPositionsStayRightThroughRemovals) {
    // Children and roots leave from the front, the middle and the back, enough to compact the lists;
    // every read (positions, counts, lookups, walks) sees the order they were added in.
    GameObject& parent = GameObject::Create("parent");
    GameObject& other = GameObject::Create("other");
    std::vector<Handle<GameObject>> children;
    // Child i is named c followed by i and sits at children[i], so an index in the code below
    // names the same child in the expected lists.
    for (int i = 0; i < 10; ++i) {
        GameObject& c = GameObject::Create("c" + std::to_string(i), &parent);
        c.AddComponent<Marker>("c" + std::to_string(i));
        children.emplace_back(&c);
    }
    DestroyImmediate(children[0].Get());
    DestroyImmediate(children[9].Get());
    DestroyImmediate(children[4].Get());
    EXPECT_EQ(Names(parent.Children()), (Lines{"c1", "c2", "c3", "c5", "c6", "c7", "c8"}));
    EXPECT_EQ(parent.ChildCount(), 7u);
    // c1, c2 and c3 stand before c5 now that c0 and c4 are gone, which makes its position 3.
    EXPECT_EQ(children[5]->SiblingIndex(), 3);
    EXPECT_EQ(parent.Child(3).Name(), "c5");
    // c1 and c6 are queued until the Step, while c2 leaves by being moved. Of the seven, c3, c5,
    // c7 and c8 stay.
    Destroy(children[1].Get());
    Destroy(children[6].Get());
    children[2]->SetParent(&other);
    world.Step(0.0);
    EXPECT_EQ(Names(parent.Children()), (Lines{"c3", "c5", "c7", "c8"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parent.Child(i).SiblingIndex(), i);
    // Four children are left, so 4 is the first index past the end and must throw.
    EXPECT_THROW(parent.Child(4), std::out_of_range);
    EXPECT_EQ(parent.FindChild("c7"), children[7].Get());
    EXPECT_EQ(parent.FindChild("c6"), nullptr);
    GameObject::Create("c10", &parent).AddComponent<Marker>("c10");
    children[3]->SetParent(nullptr);  // a root from now on: after every older root
    EXPECT_EQ(Ids(parent.GetComponentsInChildren<Marker>()), (Lines{"c5", "c7", "c8", "c10"}));
    EXPECT_EQ(Names(other.Children()), (Lines{"c2"}));
    EXPECT_EQ(Names(world.RootObjects()), (Lines{"parent", "other", "c3"}));
    DestroyImmediate(&parent);
    EXPECT_EQ(Names(world.RootObjects()), (Lines{"other", "c3"}));
    // The parent took c5, c7, c8 and c10 with it. c2 had moved under other and c3 had become a
    // root, so both survive.
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"c2", "c3"}));
}

TEST_F(GameObjectTest, ObjectsTakenOutFrontToBackLeaveTheRestInOrderAndAddsGoAfterThem) {
    // A run of holes at the front (objects destroyed in the order they came) grows past the objects
    // left before an add closes it; reads in between and after see the order of adding.
    GameObject& parent = GameObject::Create("parent");
    std::vector<Handle<GameObject>> children;
    for (int i = 0; i < 40; ++i) {
        GameObject& c = GameObject::Create("c" + std::to_string(i), &parent);
        c.AddComponent<Marker>("c" + std::to_string(i));
        children.emplace_back(&c);
    }
    // Removes c0 to c35 in order of creation, leaving 4 of 40 objects behind a run of 36 removed
    // ones.
    for (int i = 0; i < 36; ++i) DestroyImmediate(children[i].Get());
    EXPECT_EQ(Ids(parent.GetComponentsInChildren<Marker>()), (Lines{"c36", "c37", "c38", "c39"}));
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"c36", "c37", "c38", "c39"}));
    EXPECT_EQ(parent.ChildCount(), 4u);
    GameObject::Create("c40", &parent).AddComponent<Marker>("c40");
    // A removal straight after an add: c37 lies between children that stay, and their positions
    // must close up around it.
    DestroyImmediate(children[37].Get());
    EXPECT_EQ(Names(parent.Children()), (Lines{"c36", "c38", "c39", "c40"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parent.Child(i).SiblingIndex(), i);
    EXPECT_EQ(parent.FindChild("c39"), children[39].Get());
    for (int i : {36, 38, 39}) DestroyImmediate(children[i].Get());
    // c40 is the sole child left when c41 arrives, so c41 must get position 1.
    GameObject::Create("c41", &parent);
    EXPECT_EQ(Names(parent.Children()), (Lines{"c40", "c41"}));
    EXPECT_EQ(parent.Child(1).SiblingIndex(), 1);
}

TEST_F(GameObjectTest, TornDownComponentsLeaveTheirObjectsListAndKeepTheOthersInOrder) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    std::vector<Marker*> onA;
    for (const char* id : {"a0", "a1", "a2", "a3"}) onA.push_back(&a.AddComponent<Marker>(id));
    b.AddComponent<Marker>("b0");
    DestroyImmediate(onA[1]);
    // a1 is gone at once, while a3 is queued and still shows in the lookup until the Step.
    Destroy(onA[3]);
    EXPECT_EQ(Ids(a.GetComponents<Marker>()), (Lines{"a0", "a2", "a3"}));
    world.Step(0.0);
    EXPECT_EQ(Ids(a.GetComponents<Marker>()), (Lines{"a0", "a2"}));
    EXPECT_EQ(a.Components().size(), 3u);  // the Transform first
    EXPECT_EQ(a.Components()[0].get(), &a.GetTransform());
    a.AddComponent<Marker>("a4");
    EXPECT_EQ(Ids(a.GetComponents<Marker>()), (Lines{"a0", "a2", "a4"}));
    // a4 was added after b0 yet is listed before it: the search goes object by object, then by
    // component order within each.
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"a0", "a2", "a4", "b0"}));
    // A component torn down, then its whole object, in one frame.
    DestroyImmediate(b.GetComponent<Marker>());
    Handle<GameObject> hb = &b;
    // The component of b is gone already when the object is queued; the flush must tear the object
    // down without meeting that component again.
    Destroy(&b);
    world.Step(0.0);
    EXPECT_FALSE(hb);
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"a0", "a2", "a4"}));
}

// Uses plain TEST and not the fixture, so no world exists when Create is called.
TEST(GameObjectNoWorld, CreateThrowsWithoutAWorld) {
    EXPECT_THROW(GameObject::Create("x"), std::logic_error);
}

}  // namespace
