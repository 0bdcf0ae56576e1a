/*
 * Checks how a template's recipe becomes a live object tree. Instantiate runs the recipe on a new
 * root, and Awake and OnEnable run only after the outermost recipe has returned. Probe components
 * and Trace::Note write to one trace, and Take returns and empties it, so the order of recipe and
 * hooks can be compared as lines. Copying a live object goes through the same path, by way of the
 * template it came from. TemplateLibrary outlives a single test, so the fixture clears it on both
 * sides.
 */
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/Probe.h"

using namespace engine;
using enginetest::Lines;
using enginetest::Probe;
using enginetest::Trace;

namespace {

// Wired by the recipe: a reference to another part of the same tree.
class Gun : public Behaviour {
public:
    // Samples what the hook can see, so a test can tell afterwards whether the reference and the
    // position were in place before Awake ran.
    void Awake() override {
        AwakeSawMuzzle = static_cast<bool>(Muzzle);
        AwakePosition = GetTransform().Position();
    }
    Handle<GameObject> Muzzle;
    bool AwakeSawMuzzle = false;
    Vector3 AwakePosition;
};

// A type of its own lets EXPECT_THROW show that the recipe's exception leaves Instantiate
// unchanged, not replaced by an engine error.
struct RecipeFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TemplateTest : public enginetest::EngineFixture {
protected:
    TemplateTest() { TemplateLibrary::Clear(); }
    ~TemplateTest() override { TemplateLibrary::Clear(); }

    // Builds a new template per call. The note is the last statement of the recipe, so a hook that
    // ran too early would appear before "recipe done" in the trace.
    static std::shared_ptr<const Template> GunTemplate() {
        return Template::Make("Gun", [](GameObject& root) {
            // The reference is used again after another component and a child are added, so it
            // relies on components keeping their address.
            Gun& gun = root.AddComponent<Gun>();
            root.AddComponent<Probe>("root");
            GameObject& muzzle = GameObject::Create("Muzzle", &root);
            muzzle.AddComponent<Probe>("muzzle");
            gun.Muzzle = &muzzle;
            Trace::Note("recipe done");
        });
    }
};

TEST_F(TemplateTest, InstantiateBuildsANamedActiveRootAndRunsHooksAfterTheRecipe) {
    GameObject& go = Instantiate(GunTemplate());
    EXPECT_EQ(go.Name(), "Gun");
    EXPECT_TRUE(go.ActiveInHierarchy());
    EXPECT_EQ(go.Parent(), nullptr);
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&go}));
    // Gun is added before the muzzle exists, so this holds only because Awake waits for the whole
    // recipe.
    EXPECT_TRUE(go.GetComponent<Gun>()->AwakeSawMuzzle);
    // Hooks go object by object, parent first: root gets both Awake and OnEnable before muzzle
    // gets its Awake.
    EXPECT_EQ(Take(),
              (Lines{"recipe done", "root.Awake", "root.OnEnable", "muzzle.Awake", "muzzle.OnEnable"}));
    EXPECT_EQ(go.SourceTemplate()->Name(), "Gun");
}

TEST_F(TemplateTest, InstantiateUnderAParent) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& go = Instantiate(GunTemplate(), &holder);
    EXPECT_EQ(go.Parent(), &holder);
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&holder}));
}

TEST_F(TemplateTest, InstantiateUnderAnInactiveParentDefersTheHooks) {
    GameObject& holder = GameObject::Create("holder");
    holder.SetActive(false);
    Instantiate(GunTemplate(), &holder);
    // The recipe runs at once even under an inactive parent. This Take also empties the trace, so
    // the next one shows only what activating the holder caused.
    EXPECT_EQ(Take(), (Lines{"recipe done"}));
    holder.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "muzzle.Awake", "muzzle.OnEnable"}));
}

TEST_F(TemplateTest, PositionIsSetBeforeTheHooksRun) {
    GameObject& go = Instantiate(GunTemplate(), Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // The value was sampled inside Awake, so it would differ if the position were applied after
    // the hooks. The check below sees only the final state.
    EXPECT_EQ(go.GetComponent<Gun>()->AwakePosition, (Vector3{1, 2, 3}));
    EXPECT_EQ(go.GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(TemplateTest, RecipeMayDeactivateTheRoot) {
    auto t = Template::Make("Parked", [](GameObject& root) {
        root.AddComponent<Probe>("parked");
        // The probe is already attached, but its hooks are still pending, so switching the root
        // off here holds back both of them.
        root.SetActive(false);
    });
    GameObject& go = Instantiate(t);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"parked.Awake", "parked.OnEnable"}));
}

TEST_F(TemplateTest, NestedTemplatesRunHooksOnlyAfterTheOuterRecipe) {
    auto inner = Template::Make("Inner", [](GameObject& root) { root.AddComponent<Probe>("inner"); });
    // Capturing inner by value keeps that template alive for as long as the outer recipe exists.
    auto outer = Template::Make("Outer", [inner](GameObject& root) {
        root.AddComponent<Probe>("outer");
        // The inner recipe has finished when this returns, but its hooks still wait for the outer
        // one, so "outer recipe done" comes first in the trace.
        Instantiate(inner, &root);
        Trace::Note("outer recipe done");
    });
    Instantiate(outer);
    EXPECT_EQ(Take(),
              (Lines{"outer recipe done", "outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(TemplateTest, CopyOfALiveObjectUsesItsRecipe) {
    GameObject& original = Instantiate(GunTemplate());
    GameObject::Create("Parked", &original);  // a pool parks objects under its holder, for instance
    original.GetTransform().SetPosition({5, 0, 0});
    // Empties the trace so that the comparison below covers only the copy.
    Take();

    GameObject& copy = Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Name(), "Gun");
    // The original has two children by now, Muzzle and Parked. The copy has one, because the
    // recipe is run again and the live tree is not cloned.
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).Name(), "Muzzle");
    EXPECT_EQ(copy.FindChild("Parked"), nullptr);
    EXPECT_EQ(copy.SourceTemplate(), original.SourceTemplate());
    // The copy's handle points at its own muzzle. A plain copy of the member would still refer to
    // the original's child.
    EXPECT_EQ(copy.GetComponent<Gun>()->Muzzle.Get(), &copy.Child(0));
    EXPECT_EQ(Take(),
              (Lines{"recipe done", "root.Awake", "root.OnEnable", "muzzle.Awake", "muzzle.OnEnable"}));

    // A copy keeps its source template, so it can be copied in turn, and the parent overload works
    // for live objects too.
    GameObject& copyOfCopy = Instantiate(copy, &original);
    EXPECT_EQ(copyOfCopy.Parent(), &original);
    EXPECT_EQ(copyOfCopy.ChildCount(), 1u);
}

TEST_F(TemplateTest, CopyingAnObjectNoRecipeBuiltIsRefused) {
    GameObject& plain = GameObject::Create("plain");
    // The child hangs under an object that a recipe built, but it was added by hand. Having a
    // template further up the tree is not enough to be copied.
    GameObject& child = GameObject::Create("child", &Instantiate(GunTemplate()));
    EXPECT_THROW(Instantiate(plain), InvalidOperationError);
    EXPECT_THROW(Instantiate(child), InvalidOperationError);
    // The two roots are plain and the gun above child, so neither refused copy left an object
    // behind.
    EXPECT_EQ(world.RootObjects().size(), 2u);
}

TEST_F(TemplateTest, CopyingADestroyedObjectIsRefused) {
    GameObject& original = Instantiate(GunTemplate());
    DestroyImmediate(&original);
    // The reference is passed on after the destroy, so the test relies on Instantiate recognising
    // a destroyed object through it.
    EXPECT_THROW(Instantiate(original), MissingReferenceError);
}

TEST_F(TemplateTest, MissingTemplateIsRefused) {
    // The empty pointer is given its full type so that the template overload is chosen.
    EXPECT_THROW(Instantiate(std::shared_ptr<const Template>()), ArgumentNullError);
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(TemplateTest, RecipeThatThrowsLeavesNoObjectBehind) {
    // Captured by reference in the recipe, so it must be declared before the template and outlive
    // the calls below.
    Handle<GameObject> part;
    auto t = Template::Make("Broken", [&part](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject& child = GameObject::Create("child", &root);
        child.AddComponent<Probe>("child");
        part = &child;
        throw RecipeFailure("half built");
    });
    GameObject& holder = GameObject::Create("holder");
    // The three calls cover the overloads without a parent, with a parent and with a pose, since a
    // partial tree has to be removed in each.
    EXPECT_THROW(Instantiate(t), RecipeFailure);
    EXPECT_THROW(Instantiate(t, &holder), RecipeFailure);
    EXPECT_THROW(Instantiate(t, Vector3{1, 0, 0}, Quaternion::Identity()), RecipeFailure);
    // The handle was set just before the throw and reads false now, because the child it named
    // went with the root.
    EXPECT_FALSE(part);
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&holder}));
    EXPECT_EQ(holder.ChildCount(), 0u);
    EXPECT_TRUE(FindObjectsOfType<Probe>(true).empty());
    EXPECT_TRUE(Take().empty());  // no hook ran on the partial tree

    // The world is not left in a build: the next object gets its hooks at once.
    GameObject::Create("after").AddComponent<Probe>("after");
    EXPECT_EQ(Take(), (Lines{"after.Awake", "after.OnEnable"}));
}

TEST_F(TemplateTest, LibraryFindsTemplatesByName) {
    auto registered =
        TemplateLibrary::Register("Bullet", [](GameObject& root) { root.AddComponent<Probe>("b"); });
    EXPECT_EQ(TemplateLibrary::Find("Bullet"), registered);
    // An unknown name gives a null pointer and does not throw.
    EXPECT_EQ(TemplateLibrary::Find("Missing"), nullptr);
    EXPECT_EQ(Instantiate(TemplateLibrary::Find("Bullet")).Name(), "Bullet");

    // Registering a name again replaces the entry. The first template lives on through registered,
    // but Find no longer returns it.
    auto replaced = TemplateLibrary::Register("Bullet", nullptr);
    EXPECT_EQ(TemplateLibrary::Find("Bullet"), replaced);
    EXPECT_EQ(Instantiate(replaced).ChildCount(), 0u);  // an empty recipe builds a bare root
    TemplateLibrary::Clear();
    EXPECT_EQ(TemplateLibrary::Find("Bullet"), nullptr);
}

}  // namespace
