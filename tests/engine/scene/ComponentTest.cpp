/*
 * Fixes the life cycle of behaviours: which hooks run, how often and in what order, as objects are
 * created, switched, stepped and destroyed. Probes and small local behaviours note each hook in a
 * shared trace, and Take() hands over the lines gathered so far and empties it. Tests therefore
 * often call Take() just to drop the setup's lines before the part they check. World::Step drives
 * the frame hooks, and Trace::React lets a test act from inside a hook.
 */
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/Probe.h"

using namespace engine;
using enginetest::Lines;
using enginetest::Probe;
using enginetest::Trace;

namespace {

// Adds nothing of its own: `world` and Take() come from the engine fixture.
class ComponentTest : public enginetest::EngineFixture {};

TEST_F(ComponentTest, AwakeThenOnEnablePerComponentParentBeforeChildren) {
    auto t = Template::Make("Tree", [](GameObject& root) {
        root.AddComponent<Probe>("root1");
        root.AddComponent<Probe>("root2");
        GameObject& a = GameObject::Create("a", &root);
        a.AddComponent<Probe>("a");
        GameObject::Create("a1", &a).AddComponent<Probe>("a1");
        GameObject::Create("b", &root).AddComponent<Probe>("b");
    });
    // Each component gets Awake and OnEnable back to back before the next one has its turn. The
    // walk goes depth first, so a1 comes before b, its parent's sibling.
    Instantiate(t);
    EXPECT_EQ(Take(), (Lines{"root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable", "a.Awake",
                             "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
}

// Notes its listing beside its enable hooks.
class Listed : public Behaviour {
public:
    void OnEnable() override { Trace::Note("OnEnable"); }
    void OnDisable() override {
        Trace::Note("OnDisable");
        if (!EnableAgainOnDisable) return;
        // During a teardown this pair adds just "listed" and "OnEnable" to the trace: switching
        // off inside OnDisable doesn't run OnDisable a second time.
        SetEnabled(false);
        SetEnabled(true);
    }
    bool EnableAgainOnDisable = false;

protected:
    void OnListedChanged(bool listed) override { Trace::Note(listed ? "listed" : "unlisted"); }
};

TEST_F(ComponentTest, ListingRunsRightBeforeEachEnableAndDisable) {
    GameObject& go = GameObject::Create("go");
    Listed& b = go.AddComponent<Listed>();
    // Goes through the component's own switch, then the object's, then destruction. All three must
    // give the same pairs of listing and hook.
    b.SetEnabled(false);
    b.SetEnabled(true);
    go.SetActive(false);
    go.SetActive(true);
    world.DestroyImmediate(go);
    EXPECT_EQ(Take(), (Lines{"listed", "OnEnable", "unlisted", "OnDisable", "listed", "OnEnable", "unlisted",
                             "OnDisable", "listed", "OnEnable", "unlisted", "OnDisable"}));

    // A behaviour destroyed on its own, which enables itself again in its OnDisable.
    Listed& stubborn = GameObject::Create("stubborn").AddComponent<Listed>();
    stubborn.EnableAgainOnDisable = true;
    // Drops the "listed" and "OnEnable" lines of the creation, so the trace starts with the
    // teardown.
    Take();
    world.DestroyImmediate(stubborn);
    EXPECT_EQ(Take(), (Lines{"unlisted", "OnDisable", "listed", "OnEnable", "unlisted"}))
        << "enabled again while torn down, it is unlisted when freed";
}

TEST_F(ComponentTest, ActivatingAnInactiveTreeAwakensParentBeforeChildren) {
    GameObject& root = GameObject::Create("root");
    // Switched off before anything is added, so no component awakens on creation. The child counts
    // as inactive through its parent, though its own flag is never touched.
    root.SetActive(false);
    root.AddComponent<Probe>("root");
    GameObject& child = GameObject::Create("child", &root);
    child.AddComponent<Probe>("child1");
    child.AddComponent<Probe>("child2");
    EXPECT_TRUE(Take().empty());
    root.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"root.Awake", "root.OnEnable", "child1.Awake", "child1.OnEnable", "child2.Awake",
                             "child2.OnEnable"}));
}

TEST_F(ComponentTest, StartRunsOnceBeforeTheFirstFrameHook) {
    GameObject::Create("a").AddComponent<Probe>("p");
    Take();
    world.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    // A step of zero seconds adds no time for a fixed step, but still runs Update and LateUpdate.
    // Other tests use it to keep FixedUpdate out of the trace.
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"p.Update", "p.LateUpdate"}));
}

TEST_F(ComponentTest, StartIsDeferredWhileDisabled) {
    Probe& p = GameObject::Create("a").AddComponent<Probe>("p");
    // Disabled before its first frame, the probe still owes its Start. The two steps below must
    // not use it up, and it runs in the first frame after enabling.
    p.SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable"}));
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(ComponentTest, DisabledBehaviourIsAwokenButNotEnabledWhenItsObjectActivates) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    Probe& p = go.AddComponent<Probe>("p");
    // Nothing has awoken yet, so this runs no hook. Awake depends on the object being active,
    // while OnEnable needs the behaviour enabled as well.
    p.SetEnabled(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.Awake"}));
    EXPECT_FALSE(p.IsActiveAndEnabled());
    world.Step(0.05);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComponentTest, ReEnablingCallsOnEnableAgainButNotAwakeOrStart) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>("p");
    // Keeps the frame hooks out of the trace, while Updates goes on counting them. The step that
    // follows gets Start out of the way.
    p.TraceFrames = false;
    world.Step(0.0);
    Take();

    p.SetEnabled(false);
    p.SetEnabled(true);
    go.SetActive(false);
    go.SetActive(true);
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));
    EXPECT_EQ(p.Updates, 2);
}

TEST_F(ComponentTest, FrameHooksRunOnlyWhileEnabledAndActive) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>("p");
    world.Step(0.0);
    p.SetEnabled(false);
    world.Step(0.05);
    go.SetActive(false);
    // Enabling has no effect on frames while the object is inactive. Of the four steps here just
    // the first and the last find both switches on, which gives 1 and then 2 updates.
    p.SetEnabled(true);
    world.Step(0.05);
    EXPECT_EQ(p.Updates, 1);
    go.SetActive(true);
    world.Step(0.0);
    EXPECT_EQ(p.Updates, 2);
}

TEST_F(ComponentTest, OnDisableRunsBeforeOnDestroy) {
    GameObject::Create("a").AddComponent<Probe>("p");
    Take();
    Destroy(FindObjectOfType<Probe>());
    world.Step(0.0);
    Lines t = Take();
    // The step may run frame hooks before the probe is destroyed, so only the last two lines are
    // compared. The assertion keeps `t.end() - 2` inside the list.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ((Lines{t.end() - 2, t.end()}), (Lines{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ComponentTest, OnDestroyOnlyIfAwoken) {
    // Its object is never active, so it never awakens and leaves no line when destroyed.
    GameObject& never = GameObject::Create("never");
    never.SetActive(false);
    never.AddComponent<Probe>("never");
    // Awoken but never enabled: OnDestroy without a matching OnDisable.
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    off.AddComponent<Probe>("off").SetEnabled(false);
    off.SetActive(true);
    Take();

    DestroyImmediate(&never);
    DestroyImmediate(&off);
    EXPECT_EQ(Take(), (Lines{"off.OnDestroy"}));
}

TEST_F(ComponentTest, DestroyedWhileInactiveAfterAwakeGetsOnlyOnDestroy) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    // OnDisable runs here and Take() drops its line. The destruction must not run it again.
    go.SetActive(false);
    Take();
    DestroyImmediate(&go);
    EXPECT_EQ(Take(), (Lines{"p.OnDestroy"}));
}

TEST_F(ComponentTest, ExecutionOrderAscendingThenCreationOrder) {
    GameObject& go = GameObject::Create("a");
    // The orders -1001 and 0 each occur twice with other entries in between, which shows that ties
    // keep the order of creation.
    for (auto [tag, order] :
         {std::pair{"zero1", 0}, {"early1", -1001}, {"late", 5}, {"zero2", 0}, {"early2", -1001}})
        go.AddComponent<Probe>(tag, order);
    // A later object with a low order still runs before earlier objects with a higher one.
    GameObject::Create("b").AddComponent<Probe>("b", -1);
    // Uses up the Start lines, so that the next step leaves frame hooks alone in the trace.
    world.Step(0.0);
    Take();
    world.Step(0.02);
    Lines expected;
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"})
        for (const char* tag : {"early1", "early2", "b", "zero1", "zero2", "late"})
            expected.push_back(std::string(tag) + "." + hook);
    EXPECT_EQ(Take(), expected);
}

TEST_F(ComponentTest, StartsRunInExecutionOrder) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("zero", 0).TraceFrames = false;
    // Created second, but its order of -1001 puts its Start ahead of the one with order 0.
    go.AddComponent<Probe>("early", -1001).TraceFrames = false;
    Take();
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"early.Start", "zero.Start"}));
}

TEST_F(ComponentTest, BehaviourEnabledDuringUpdateJoinsAtTheNextPhase) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("driver");
    // Its order lies before the driver's, so on order alone its turn in Update has already passed
    // when the driver enables it.
    Probe& late = go.AddComponent<Probe>("late", -2000);
    late.SetEnabled(false);
    world.Step(0.0);
    Take();
    // React is called after the hook is noted, so the lines it causes follow "driver.Update". Both
    // newcomers get their Start once Update is over, sorted by order (-3000, then -2000), and
    // LateUpdate is their first frame hook.
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "driver" && hook == "Update") {
            late.SetEnabled(true);
            GameObject::Create("b").AddComponent<Probe>("added", -3000);
        }
    };
    world.Step(0.0);
    // The lambda refers to locals of this test, and left in place it would also add another probe
    // in the next step.
    Trace::React = nullptr;
    EXPECT_EQ(Take(), (Lines{"driver.Update", "late.OnEnable", "added.Awake", "added.OnEnable", "added.Start",
                             "late.Start", "added.LateUpdate", "late.LateUpdate", "driver.LateUpdate"}));
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"added.Update", "late.Update", "driver.Update", "added.LateUpdate",
                             "late.LateUpdate", "driver.LateUpdate"}));
}

TEST_F(ComponentTest, BehaviourDisabledDuringAPhaseIsSkippedAtOnce) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("first");
    Probe& second = go.AddComponent<Probe>("second");
    world.Step(0.0);
    Take();
    Trace::React = [&](Probe& p, std::string_view hook) {
        // The second probe's turn comes later in this same Update, so its missing line shows that
        // disabling works within a running phase.
        if (p.Tag() == "first" && hook == "Update") second.SetEnabled(false);
    };
    world.Step(0.0);
    Trace::React = nullptr;
    EXPECT_EQ(Take(), (Lines{"first.Update", "second.OnDisable", "first.LateUpdate"}));
}

TEST_F(ComponentTest, ExecutionOrderIsReadOnceAtCreation) {
    class Shifting : public Probe {
    public:
        using Probe::Probe;
        // Answers 10 on the first read and -5000 on later ones. Were the order read again,
        // "shifting" would move ahead of "zero".
        int ExecutionOrder() const override { return ++_reads > 1 ? -5000 : 10; }

    private:
        mutable int _reads = 0;
    };
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Shifting>("shifting");
    go.AddComponent<Probe>("zero");
    world.Step(0.0);
    Take();
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"zero.Update", "shifting.Update", "zero.LateUpdate", "shifting.LateUpdate"}));
}

TEST_F(ComponentTest, ExceptionEscapingAHookIsLoggedAndTheEngineGoesOn) {
    // Has to exist before the components are added, as the first exception comes from Awake during
    // AddComponent.
    LogCapture log;
    Trace::React = [](Probe& p, std::string_view hook) {
        // One throw in Awake and one in Update make the two logged exceptions. The failed Awake
        // doesn't stop the later hooks of "bad", nor those of "good".
        if (p.Tag() == "bad" && (hook == "Awake" || hook == "Update"))
            throw std::runtime_error("hook failed");
    };
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("bad");
    go.AddComponent<Probe>("good");
    world.Step(0.0);
    Trace::React = nullptr;
    EXPECT_EQ(log.Count(LogKind::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "std::runtime_error: hook failed"));
    EXPECT_EQ(Take(),
              (Lines{"bad.Awake", "bad.OnEnable", "good.Awake", "good.OnEnable", "bad.Start", "good.Start",
                     "bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
}

}  // namespace

namespace {

// Behaviours that declare one frame function each, or none, or one hidden from the engine.
class Tagged : public Behaviour {
public:
    // The base notes only Start and declares no frame hook, so each subclass shows what its one
    // override adds.
    Tagged(std::string tag, int order) : Tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    void Start() override { Trace::Note(Tag + ".Start"); }
    std::string Tag;

private:
    int _order;
};
class UpdateOnly : public Tagged {
public:
    using Tagged::Tagged;
    void Update() override { Trace::Note(Tag + ".Update"); }
};
// Declares nothing itself, to check that an override inherited from a base class counts.
class UpdateInherited : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};
class LateOnly : public Tagged {
public:
    using Tagged::Tagged;
    void LateUpdate() override { Trace::Note(Tag + ".LateUpdate"); }
};
class FixedHidden : public Tagged {
public:
    using Tagged::Tagged;

private:
    void FixedUpdate() override { Trace::Note(Tag + ".FixedUpdate"); }
};

// The phases form a bit mask worked out at compile time: 1 for FixedUpdate, 2 for Update and 4 for
// LateUpdate. Probe has all three, so 1 + 2 + 4 = 7.
static_assert(Behaviour::PhasesOf<Probe>() == 7);
static_assert(Behaviour::PhasesOf<Tagged>() == 0);
static_assert(Behaviour::PhasesOf<UpdateOnly>() == 2);
static_assert(Behaviour::PhasesOf<UpdateInherited>() == 2);
static_assert(Behaviour::PhasesOf<LateOnly>() == 4);
static_assert(Behaviour::PhasesOf<FixedHidden>() == 1);  // inaccessible, so counted as declared

// Puts each behaviour on an object of its own, so the order of Add calls is the creation order
// that breaks ties.
template <typename T>
Tagged& Add(const char* tag, int order) {
    return GameObject::Create(tag).AddComponent<T>(tag, order);
}

TEST_F(ComponentTest, EachPhaseRunsOnlyItsDeclaringBehavioursInExecutionThenCreationOrder) {
    Add<UpdateOnly>("u1", 0);
    Add<LateOnly>("l1", -1);
    Tagged& silent = Add<Tagged>("s", 0);
    Tagged& inherited = Add<UpdateInherited>("i", 0);
    Add<FixedHidden>("f", 2);
    Add<UpdateOnly>("u0", -5);
    Take();
    world.Step(0.02);  // one fixed step
    // Start goes to all six, with or without frame hooks, in the order -5, -1, 0, 0, 0, 2. After
    // that each phase lists just the behaviours that declare it.
    EXPECT_EQ(Take(), (Lines{"u0.Start", "l1.Start", "u1.Start", "s.Start", "i.Start", "f.Start",
                             "f.FixedUpdate", "u0.Update", "u1.Update", "i.Update", "l1.LateUpdate"}));
    EXPECT_EQ(world.UpdateListSize(), 5u);  // the silent one gets no frame call

    inherited.SetEnabled(false);
    silent.SetEnabled(false);
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"u0.Update", "u1.Update", "l1.LateUpdate"}));
    // Enabled again, "i" keeps its place by creation, ahead of the new "u2", and gets no second
    // Start.
    inherited.SetEnabled(true);
    silent.SetEnabled(true);
    Add<UpdateOnly>("u2", 0);
    Take();
    world.Step(0.0);
    EXPECT_EQ(Take(),
              (Lines{"u2.Start", "u0.Update", "u1.Update", "i.Update", "u2.Update", "l1.LateUpdate"}));
    // The five from before plus "u2"; enabling "i" again must not enter it twice.
    EXPECT_EQ(world.UpdateListSize(), 6u);
}

}  // namespace
