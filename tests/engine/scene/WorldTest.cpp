/*
 * Drives a World through whole frames and compares the recorded lines with the exact order
 * expected of start-up, updates, hooks, destroys, finds, scene loads and application callbacks.
 * Probe components write a line to the trace for their callbacks, and Trace::React lets a test act
 * from inside one of them, which is how changes in the middle of a frame are made. Take hands over
 * the lines recorded so far and empties the trace, so tests call it after set-up to leave just the
 * step under test. Step runs one frame: fixed steps, input, updates, routines, late updates, the
 * end-of-frame hooks, then queued destroys and scene loads.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "tests/support/Probe.h"

using namespace engine;
using enginetest::Ids;
using enginetest::Lines;
using enginetest::Marker;
using enginetest::Other;
using enginetest::Probe;
using enginetest::Trace;

namespace {

// The wait comes before the note, so starting the routine records nothing; each resume then adds
// one line. The loop has no end, so the routine lasts as long as its owner lets it.
Routine Ticker(const char* tag) {
    for (;;) {
        co_await NextFrame{};
        Trace::Note(tag);
    }
}

// Matches a whole line, tag included. It suits tests that care whether something ran but not where
// in the order.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class WorldTest : public enginetest::EngineFixture {
protected:
    // Silences the per-frame lines such as Update, while Start, OnDisable and OnDestroy are still
    // recorded. Awake and OnEnable have already run inside AddComponent when the flag is cleared.
    // Trace::React is still called for the silenced hooks, so a quiet probe can drive a test from
    // its Update.
    Probe& Quiet(const char* tag, GameObject* parent = nullptr) {
        Probe& p = GameObject::Create(tag, parent).AddComponent<Probe>(tag);
        p.TraceFrames = false;
        return p;
    }
    // Loads made before this call leave no SceneLoaded line, so where a test calls it decides
    // which loads show in the trace.
    void NoteSceneLoads() {
        world.SceneLoaded.Add(
            Action<int>([](int index) { Trace::Note("SceneLoaded " + std::to_string(index)); }));
    }
    // Scene 0 holds "menu", scene 1 holds "first" and "second"; "first" checks at Awake that "second"
    // already exists.
    void RegisterScenes() {
        world.RegisterScene(0, "Menu", [] { GameObject::Create("menu").AddComponent<Probe>("menu"); });
        world.RegisterScene(1, "Level", [] {
            GameObject::Create("first").AddComponent<Probe>("first");
            GameObject::Create("second").AddComponent<Marker>("second").GetGameObject().AddComponent<Probe>(
                "second");
            Trace::Note("built 1");
        });
        // This takes the single React slot. A test that sets its own reaction afterwards loses the
        // "first saw second" line unless it saves this one and forwards to it.
        Trace::React = [](Probe& p, std::string_view hook) {
            if (p.Tag() == "first" && hook == "Awake" && FindObjectOfType<Marker>())
                Trace::Note("first saw second");
        };
    }
};

// ---- Start-up smoke -------------------------------------------------------------------------------

TEST_F(WorldTest, AddingToActiveObjectRunsAwakeThenOnEnableAndStartBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    trace.clear();
    // A delta of 0.01 is shorter than the 0.02 fixed step, so no FixedUpdate line comes between
    // Start and Update.
    world.Step(0.01);
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(WorldTest, DeferredDestroyKeepsObjectUntilEndOfFrameThenHandlesReadMissing) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>("p");
    Handle<GameObject> hg = &go;
    Handle<Probe> hp = &p;
    // The request is just queued, so both handles still read as alive until the step below reaches
    // its flush.
    Destroy(&go);
    EXPECT_TRUE(hg);
    EXPECT_TRUE(hp);
    trace.clear();
    world.Step(0.01);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hp);
    EXPECT_EQ(trace.back(), "p.OnDestroy");
    // A handle to something destroyed tests false, and going through it throws instead of touching
    // the dead component.
    EXPECT_THROW(hp->IsEnabled(), MissingReferenceError);
}

TEST_F(WorldTest, TemplateHooksRunAfterWholeTreeIsBuilt) {
    auto t = Template::Make("T", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject& child = GameObject::Create("child", &root);
        child.AddComponent<Probe>("child");
        // Noted as the recipe's last act. Its place ahead of root.Awake shows that AddComponent
        // holds the hooks back inside a recipe, where on an ordinary active object it would run
        // them at once.
        Trace::Note("built");
    });
    Instantiate(t);
    EXPECT_EQ(trace, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
}

// ---- The world itself -----------------------------------------------------------------------------

TEST_F(WorldTest, OnlyOneWorldAtATime) {
    EXPECT_EQ(World::Current(), &world);
    EXPECT_EQ(&World::Require(), &world);
    // The constructor has to throw before it takes over the current World; the check after it
    // would fail if the failed attempt had replaced or cleared the pointer.
    EXPECT_THROW(World second, std::logic_error);
    EXPECT_EQ(World::Current(), &world);
}

// Uses plain TEST because the fixture would bring a World along. Require throws without one, while
// the free find functions answer with null or an empty list.
TEST(WorldNoWorld, RequireThrowsWithoutAWorld) {
    EXPECT_EQ(World::Current(), nullptr);
    EXPECT_THROW(World::Require(), std::logic_error);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
}

TEST_F(WorldTest, StepFromInsideAFrameIsRefused) {
    Quiet("p");
    bool threw = false, inFrame = false;
    Trace::React = [&](Probe&, std::string_view hook) {
        if (hook != "Update") return;
        inFrame = world.IsInFrame();
        // The refusal is caught right here, so the exception does not reach the handling around
        // Update and the outer frame runs on as usual.
        try {
            world.Step(0.1);
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    world.Step(0.1);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(inFrame);
    EXPECT_FALSE(world.IsInFrame());
    // The refused step must not have counted: one outer Step gives a frame count of 1.
    EXPECT_EQ(Time::FrameCount(), 1);
}

// ---- Frame order ----------------------------------------------------------------------------------

TEST_F(WorldTest, FrameRunsItsPhasesInTheWrittenOrder) {
    Probe& p = GameObject::Create("a").AddComponent<Probe>("p");
    GameObject& victim = Quiet("victim").GetGameObject();
    p.StartRoutine(Ticker("routine"));
    // Registered in exactly the reverse of the order in which they run, so a correct trace can't
    // come from registration order.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "EndOfFrame"},   {FramePhase::AfterLateUpdate, "AfterLateUpdate"},
        {FramePhase::AfterUpdate, "AfterUpdate"}, {FramePhase::Input, "Input"},
        {FramePhase::Contacts, "Contacts"},       {FramePhase::Physics, "Physics"},
    };
    for (auto [phase, name] : phases) world.AddFrameHook(phase, [name] { Trace::Note(name); });
    // This frame takes the Start line out of the way, and with a delta of zero it runs no fixed
    // step that would leave time over for the next one.
    world.Step(0.0);
    Take();

    Destroy(&victim);
    // 0.05 holds two steps of 0.02 with 0.01 left over, so FixedUpdate, Physics and Contacts
    // appear twice as a group before Input. The routine resumes between the AfterUpdate hooks and
    // LateUpdate, and the victim goes after the EndOfFrame hooks.
    world.Step(0.05);  // two fixed steps
    EXPECT_EQ(Take(), (Lines{"p.FixedUpdate", "Physics", "Contacts", "p.FixedUpdate", "Physics", "Contacts",
                             "Input", "p.Update", "AfterUpdate", "routine", "p.LateUpdate", "AfterLateUpdate",
                             "EndOfFrame", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(WorldTest, UpdateOrderHoldsThroughTogglesJoinsAndDestroys) {
    // Behaviours leave and rejoin the update list in every way the engine knows (some rounds change
    // most of them, so the list compacts); each frame updates exactly the enabled behaviours on
    // active objects, in execution order, then creation order.
    struct Entry {
        // A handle rather than a pointer, because entries stay in the list after their probe is
        // destroyed and must then read as null.
        Handle<Probe> Made;
        int Order;
        // The index in the list at creation. It is both the number in the probe's tag and the
        // tie-breaker between equal execution orders.
        int Created;
    };
    std::vector<Entry> all;
    const int orders[] = {0, 5, -3, 0, 2, -3, 5, 0};
    auto make = [&](int order) {
        const int created = static_cast<int>(all.size());
        all.push_back({&GameObject::Create("o").AddComponent<Probe>("p" + std::to_string(created), order),
                       order, created});
    };
    for (int i = 0; i < 24; ++i) make(orders[i % 8]);
    // A fixed seed makes every run repeat the same changes, so a failure can be reproduced from
    // its round number. The multiplication wraps in unsigned arithmetic, and the shift drops the
    // low bits, which repeat with short periods in a generator of this kind.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Rounds 3, 10, 17 and so on up to 59 make 20 changes; the others make 3.
        const int changes = round % 7 == 3 ? 20 : 3;
        for (int c = 0; c < changes; ++c) {
            Probe* p = all[next() % all.size()].Made.Get();
            // The drawn entry may have been destroyed in an earlier round; that change is then
            // simply spent.
            if (!p) continue;
            switch (next() % 6) {
                case 0:
                    p->SetEnabled(!p->IsEnabled());
                    break;
                case 1:
                    p->GetGameObject().SetActive(!p->GetGameObject().ActiveSelf());
                    break;
                case 2:
                    make(orders[next() % 8]);
                    break;
                case 3:
                    // The immediate branch takes the whole object out before the expected list is
                    // built. The deferred one removes just the component, which still counts as
                    // active and enabled and so belongs in this round's expected updates.
                    if (next() % 2 == 0)
                        DestroyImmediate(&p->GetGameObject());
                    else
                        Destroy(p);  // still updated in this frame
                    break;
                case 4:  // leaves and comes back before the next phase
                    p->SetEnabled(false);
                    p->SetEnabled(true);
                    break;
                default:
                    p->SetEnabled(true);
                    p->GetGameObject().SetActive(true);
                    break;
            }
        }
        // Built after the changes and before the step, from the state the engine reports, so it
        // holds what this frame has to update. Creation numbers are unique, so no two entries
        // compare equal and the sort has one possible result.
        std::vector<const Entry*> live;
        for (const Entry& e : all)
            if (Probe* p = e.Made.Get(); p && p->IsActiveAndEnabled()) live.push_back(&e);
        std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
            return a->Order != b->Order ? a->Order < b->Order : a->Created < b->Created;
        });
        Lines expected;
        for (const Entry* e : live) expected.push_back("p" + std::to_string(e->Created) + ".Update");
        // Throws away the lines the changes themselves caused, such as OnEnable and OnDisable.
        Take();
        world.Step(0.0);
        Lines updates;
        // The dot is part of the suffix, so "p3.Update" passes while "p3.LateUpdate" does not.
        for (const std::string& line : Take())
            if (line.ends_with(".Update")) updates.push_back(line);
        ASSERT_EQ(updates, expected);
        // Counted afresh instead of using the earlier list, because the step has since flushed the
        // deferred destroys and those probes must have left the update list too.
        std::size_t listed = 0;
        for (const Entry& e : all)
            if (Probe* p = e.Made.Get(); p && p->IsActiveAndEnabled()) ++listed;
        EXPECT_EQ(world.UpdateListSize(), listed);
    }
}

// Starts and first updates run in execution order, then creation order, for a few orders made in
// creation order (merged), for more orders than the merge takes, and with a re-enabled behaviour
// joining out of creation order.
TEST_F(WorldTest, StartsAndUpdatesFollowExecutionThenCreationOrderWhateverTheMix) {
    struct Mix {
        std::vector<int> Orders;
        bool ReEnableFirst;
    };
    // The second mix has three distinct orders: sorted, it runs s1, s4 (-1), then s3, s5 (0), then
    // s0, s2, s6 (3). The third has eleven distinct orders among thirteen probes. In the last, s0
    // leaves and returns and must come back ahead of s3, which shares its order 2.
    const Mix mixes[] = {{{0, 0, 0, 0}, false},
                         {{3, -1, 3, 0, -1, 0, 3}, false},
                         {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, 9, 0}, false},
                         {{2, 1, 0, 2, 1, 0}, true}};
    for (const Mix& mix : mixes) {
        // The four mixes have 4, 7, 13 and 6 entries, so the size alone tells which one failed.
        SCOPED_TRACE(mix.Orders.size());
        struct Entry {
            int Order;
            int Created;
        };
        std::vector<Entry> made;
        Probe* first = nullptr;
        for (int order : mix.Orders) {
            const int created = static_cast<int>(made.size());
            Probe& p = GameObject::Create("o").AddComponent<Probe>("s" + std::to_string(created), order);
            if (!first) first = &p;
            made.push_back({order, created});
        }
        // The first step lets the probes start, and the second runs a frame while s0 is out. The
        // late probes of order 1 are then new arrivals in the same frame in which s0 returns, so
        // old, new and returning members have to be put in order together.
        if (mix.ReEnableFirst) {
            world.Step(0.0);
            first->SetEnabled(false);
            world.Step(0.0);
            for (int i = 0; i < 3; ++i)
                GameObject::Create("o").AddComponent<Probe>("late" + std::to_string(i), 1);
            first->SetEnabled(true);
        }
        std::vector<Entry> order = made;
        // The list is in creation order, so a stable sort by execution order alone leaves equal
        // orders in creation order.
        std::stable_sort(order.begin(), order.end(),
                         [](const Entry& a, const Entry& b) { return a.Order < b.Order; });
        Take();
        world.Step(0.0);
        Lines starts, updates;
        for (const std::string& line : Take()) {
            // The late probes are there to disturb the ordering; their own lines are not compared.
            if (line.starts_with("late")) continue;
            if (line.ends_with(".Start")) starts.push_back(line);
            if (line.ends_with(".Update")) updates.push_back(line);
        }
        Lines expectedStarts, expectedUpdates;
        for (const Entry& e : order) {
            // In the re-enabling mix the probes had their Start in an earlier step, and enabling
            // one again does not call for a second, so starts are left out of that comparison.
            if (!mix.ReEnableFirst) expectedStarts.push_back("s" + std::to_string(e.Created) + ".Start");
            expectedUpdates.push_back("s" + std::to_string(e.Created) + ".Update");
        }
        if (!mix.ReEnableFirst) {
            EXPECT_EQ(starts, expectedStarts);
        }
        EXPECT_EQ(updates, expectedUpdates);
        // Empties the world for the next mix, whose tags begin at s0 again. Each probe sits on an
        // object of its own, so no object is destroyed twice here.
        for (Probe* p : world.FindObjectsOfType<Probe>(true)) DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(WorldTest, PhysicsHooksSeeTheFixedClock) {
    std::vector<float> deltas;
    world.AddFrameHook(FramePhase::Physics, [&] { deltas.push_back(Time::DeltaTime()); });
    world.AddFrameHook(FramePhase::Contacts, [&] { deltas.push_back(Time::DeltaTime()); });
    // 0.03 gives one fixed step and leaves 0.01. Both hooks must read the fixed 0.02, not the
    // frame's 0.03.
    world.Step(0.03);
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.02f}));
}

TEST_F(WorldTest, HooksRunByOrderThenRegistration) {
    std::vector<int> ids;
    // "ui" is registered first but has the highest order, so it runs last; "a0" and "b0" tie at 0
    // and keep their registration order.
    for (auto [name, order] : {std::pair{"ui", 10}, {"a0", 0}, {"touch", -10}, {"b0", 0}})
        ids.push_back(world.AddFrameHook(
            FramePhase::Input, [name] { Trace::Note(name); }, order));
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"touch", "a0", "b0", "ui"}));
    // The ids follow registration, not running order, so index 3 is "b0".
    world.RemoveFrameHook(ids[3]);
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"touch", "a0", "ui"}));
}

TEST_F(WorldTest, HookChangesDuringAPhaseNeverRunAHookTwice) {
    int late = 0;
    world.AddFrameHook(FramePhase::AfterUpdate, [&] {
        Trace::Note("a");
        // Lets the additions happen on the first run alone; otherwise the second step would add
        // both hooks again. "early" sorts ahead of the hook that is running, so a walk by position
        // over a list changed in place would meet "a" a second time.
        if (late++ == 0) {
            world.AddFrameHook(
                FramePhase::AfterUpdate, [] { Trace::Note("early"); }, -5);
            world.AddFrameHook(
                FramePhase::AfterUpdate, [] { Trace::Note("last"); }, 5);
        }
    });
    int bId = world.AddFrameHook(FramePhase::AfterUpdate, [] { Trace::Note("b"); });
    world.AddFrameHook(FramePhase::AfterUpdate, [&] {
        Trace::Note("c");
        // By now "b" has had its turn in this frame, so the removal first shows in the second
        // step, where the later removals of the same id change nothing.
        world.RemoveFrameHook(bId);
    });
    world.Step(0.0);
    Lines first = Take();
    // Added hooks join from the next run of their phase; a removed one does not run again.
    EXPECT_EQ(first, (Lines{"a", "b", "c"}));
    world.Step(0.0);
    // The new hooks take their places by order: -5 puts "early" before "a", and 5 puts "last"
    // after "c".
    EXPECT_EQ(Take(), (Lines{"early", "a", "c", "last"}));
}

TEST_F(WorldTest, FailureEscapingAHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Probe& p = GameObject::Create("a").AddComponent<Probe>("p");
    p.StartRoutine(Ticker("routine"));
    world.AddFrameHook(FramePhase::AfterUpdate, [] { throw std::runtime_error("hook broke"); });
    world.AddFrameHook(FramePhase::AfterUpdate, [] { Trace::Note("next hook"); });
    // The probe records its line before it calls the reaction, which is why p.Update is in the
    // trace although its reaction throws. The same probe still gets its LateUpdate, so one failure
    // does not take it out of the frame.
    Trace::React = [](Probe&, std::string_view hook) {
        if (hook == "Update") throw std::logic_error("update broke");
    };
    Take();
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "next hook", "routine", "p.LateUpdate"}));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "std::runtime_error: hook broke"));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "std::logic_error: update broke"));
}

// ---- Destroy --------------------------------------------------------------------------------------

TEST_F(WorldTest, DeferredDestroyLastsUntilTheEndOfFrameFlush) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Probe>("root");
    GameObject& child = GameObject::Create("child", &root);
    child.AddComponent<Probe>("child");
    Handle<GameObject> hr = &root, hc = &child;
    std::vector<bool> aliveAtEndOfFrame;
    // Reads the handles in the last hook phase before the flush, to show that a destroy asked for
    // in Update has not yet happened there.
    world.AddFrameHook(FramePhase::EndOfFrame, [&] { aliveAtEndOfFrame = {bool(hr), bool(hc)}; });
    world.Step(0.0);
    Take();

    aliveAtEndOfFrame.clear();
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "root" && hook == "Update") Destroy(&root);
    };
    world.Step(0.0);
    EXPECT_EQ(aliveAtEndOfFrame, (std::vector<bool>{true, true}));
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc);
    // The child is not named in the request, but goes with its root. Both still finish the frame,
    // then OnDisable runs over the whole tree before the first OnDestroy.
    EXPECT_EQ(Take(), (Lines{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                             "root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_THROW(hc->Name(), MissingReferenceError);
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(WorldTest, DestroyOutsideAFrameHappensAtTheNextFlush) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    Take();
    Destroy(&go);
    Destroy(&go);  // a second request changes nothing
    EXPECT_TRUE(Take().empty());
    // The object is still there for this frame, so it gets its first Start, Update and LateUpdate
    // before the flush at the end removes it.
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(WorldTest, DestroysAreCarriedOutInRequestOrder) {
    GameObject& a = Quiet("a").GetGameObject();
    GameObject& b = Quiet("b").GetGameObject();
    Probe& c = Quiet("c");
    world.Step(0.0);
    Take();
    // Requested as b, c, a, which is neither creation order nor its reverse, and mixes whole
    // objects with a single component. The flush must keep one queue for both kinds.
    Destroy(&b);
    Destroy(&c);  // a component alone
    Destroy(&a);
    world.Step(0.0);
    EXPECT_EQ(Take(), (Lines{"b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy", "a.OnDisable",
                             "a.OnDestroy"}));
    EXPECT_EQ(world.RootObjects().size(), 1u);  // c's object stays
}

TEST_F(WorldTest, DestroyImmediateTearsDownAtOnceOnDisableBeforeOnDestroyParentFirst) {
    GameObject& root = Quiet("root").GetGameObject();
    Quiet("child", &root);
    Quiet("grandchild", root.FindChild("child"));
    Handle<GameObject> grandchild = root.FindChild("child")->FindChild("grandchild");
    Take();
    DestroyImmediate(&root);
    EXPECT_FALSE(grandchild);
    // Tear-down makes two passes over the tree: all three probes are disabled before the first
    // OnDestroy, so an OnDestroy hook does not find relatives that are still enabled.
    EXPECT_EQ(Take(), (Lines{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable", "root.OnDestroy",
                             "child.OnDestroy", "grandchild.OnDestroy"}));
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(WorldTest, DestroyImmediateOfAComponentKeepsItsObject) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>("p");
    Handle<Probe> hp = &p;
    Take();
    DestroyImmediate(&p);
    EXPECT_FALSE(hp);
    EXPECT_TRUE(go.IsAlive());
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "p.OnDestroy"}));
    // The component went before its first frame, so neither the pending Start nor any update may
    // run for it.
    world.Step(0.0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(WorldTest, DestroyFromInsideUpdate) {
    Probe& deferred = Quiet("deferred");
    Probe& immediate = Quiet("immediate");
    Probe& later = GameObject::Create("later").AddComponent<Probe>("later");
    // Switched back on because the order of the Update and LateUpdate lines is the point of this
    // test.
    deferred.TraceFrames = immediate.TraceFrames = true;
    world.Step(0.0);
    Take();
    std::string tagAfterTearDown;
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (hook != "Update") return;
        // The deferred object keeps its LateUpdate in this frame and is torn down at the end; the
        // immediate one is torn down in the middle of its own Update and gets no LateUpdate.
        if (p.Tag() == "deferred") Destroy(&p.GetGameObject());
        if (p.Tag() == "immediate") {
            DestroyImmediate(&p.GetGameObject());
            tagAfterTearDown = p.Tag();  // its memory lasts until the end of the frame
        }
    };
    world.Step(0.0);
    Trace::React = nullptr;
    EXPECT_EQ(tagAfterTearDown, "immediate");
    EXPECT_EQ(Take(), (Lines{"deferred.Update", "immediate.Update", "immediate.OnDisable",
                             "immediate.OnDestroy", "later.Update", "deferred.LateUpdate", "later.LateUpdate",
                             "deferred.OnDisable", "deferred.OnDestroy"}));
    // One update in each of the two steps: removing the probe just before it in the update walk
    // neither skipped it nor ran it twice.
    EXPECT_EQ(later.Updates, 2);
}

TEST_F(WorldTest, DestroyFromInsideOnDestroyJoinsTheSameFlush) {
    Probe& a = Quiet("a");
    Probe& b = Quiet("b");
    Handle<Probe> hb = &b;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // This request arrives while the flush is already running, so the flush must go on until
        // its queue is empty and not stop at the length it began with.
        if (p.Tag() == "a" && hook == "OnDestroy") Destroy(&b.GetGameObject());
    };
    Destroy(&a.GetGameObject());
    world.Step(0.0);
    EXPECT_FALSE(hb);
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(WorldTest, DestroyImmediateFromInsideAwake) {
    Trace::React = [](Probe& p, std::string_view hook) {
        if (hook == "Awake") DestroyImmediate(&p);
    };
    GameObject& go = GameObject::Create("a");
    // Awake runs inside AddComponent, so the component is already torn down when the reference
    // comes back, and a handle made from it must read as missing.
    Probe& p = go.AddComponent<Probe>("p");
    Handle<Probe> hp = &p;
    Trace::React = nullptr;
    EXPECT_FALSE(hp);
    // It was never enabled, so there is no OnDisable to match; OnDestroy still runs because Awake
    // did.
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnDestroy"}));
    world.Step(0.0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.UpdateListSize(), 0u);
}

TEST_F(WorldTest, ObjectBeingTornDownCannotBeEnabledAgain) {
    // A's OnDestroy enables B on the same dying object; B must not join the update list.
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject& go = GameObject::Create("a");
        Probe& a = go.AddComponent<Probe>("a");
        Probe& b = go.AddComponent<Probe>("b");
        // Disabled before the tear-down, so that the call from a's OnDestroy would be a real
        // change of state.
        b.SetEnabled(false);
        Trace::React = [&b](Probe& p, std::string_view hook) {
            if (p.Tag() == "a" && hook == "OnDestroy") b.SetEnabled(true);
        };
        world.Step(0.0);
        // Also drops the OnEnable that b recorded when it was added, which would otherwise spoil
        // the check below.
        Take();
        if (immediate)
            DestroyImmediate(&go);
        else
            Destroy(&go);
        // For the deferred case this step is where the flush, and with it a's OnDestroy, takes
        // place. The two further frames would show an update of b if it had joined the list.
        world.Step(0.0);
        Trace::React = nullptr;
        world.StepFrames(2, 0.0);
        Lines t = Take();
        EXPECT_FALSE(Has(t, "b.OnEnable"));
        EXPECT_FALSE(Has(t, "b.Update"));
        // Being disabled does not spare b its OnDestroy.
        EXPECT_TRUE(Has(t, "b.OnDestroy"));
        EXPECT_EQ(world.UpdateListSize(), 0u);
        (void)a;
    }
}

TEST_F(WorldTest, ComponentAddedToADyingObjectDiesWithIt) {
    // The child's OnDestroy adds a component to the root, whose components were already torn down.
    GameObject& root = Quiet("root").GetGameObject();
    Quiet("child", &root);
    Handle<Probe> late;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // OnDestroy runs parent first, so the root's own components are finished by the time the
        // child's hook adds another to it.
        if (p.Tag() == "child" && hook == "OnDestroy") late = &root.AddComponent<Probe>("late");
    };
    DestroyImmediate(&root);
    Trace::React = nullptr;
    // A handle that was never assigned also tests false. IsSet shows that the reaction ran, so the
    // next check really means that the component died.
    ASSERT_TRUE(late.IsSet());
    EXPECT_FALSE(late);
    const Lines t = Take();
    // The late component gets its OnDestroy but is not enabled first, since its object is already
    // on the way out.
    EXPECT_TRUE(Has(t, "late.OnDestroy"));
    EXPECT_FALSE(Has(t, "late.OnEnable"));
    world.Step(0.0);
    EXPECT_EQ(world.UpdateListSize(), 0u);
}

TEST_F(WorldTest, ChildObjectMadeUnderADyingObjectDiesWithIt) {
    // Hooks of the dying root make child objects under it, after the tear-down has walked its tree.
    for (const char* hook : {"OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        GameObject& root = Quiet("root").GetGameObject();
        Handle<Probe> late;
        Trace::React = [&](Probe& p, std::string_view h) {
            // Compares the text of the hook name with the outer loop's value, so one round creates
            // the child during the disable pass and the other during the destroy pass.
            if (p.Tag() == "root" && h == hook) late = &Quiet("late", &root);
        };
        DestroyImmediate(&root);
        Trace::React = nullptr;
        ASSERT_TRUE(late.IsSet());
        EXPECT_FALSE(late);
        const Lines t = Take();
        // Unlike a component added to the dying object itself, the new child object is enabled
        // when made, so it is owed both OnDisable and OnDestroy before it goes.
        EXPECT_TRUE(Has(t, "late.OnEnable"));
        EXPECT_TRUE(Has(t, "late.OnDisable"));
        EXPECT_TRUE(Has(t, "late.OnDestroy"));
        world.StepFrames(3, 0.0);  // the freed child is never updated
        EXPECT_EQ(world.UpdateListSize(), 0u);
        EXPECT_TRUE(world.RootObjects().empty());
    }
}

TEST_F(WorldTest, ReparentingIntoOrOutOfADyingTreeIsRefused) {
    GameObject& root = Quiet("root").GetGameObject();
    GameObject& child = Quiet("child", &root).GetGameObject();
    GameObject& outsider = Quiet("outsider").GetGameObject();
    Handle<GameObject> hc = &child;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // Both moves are tried while the root is being torn down. The first would let the child
        // escape its parent's end, the second would pull a living object into a tree already being
        // destroyed. Each is refused with one logged error, hence the count of two.
        if (p.Tag() != "root" || hook != "OnDestroy") return;
        child.SetParent(nullptr);
        outsider.SetParent(&root);
    };
    LogCapture log;
    DestroyImmediate(&root);
    Trace::React = nullptr;
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
    EXPECT_FALSE(hc);
    // The outsider is still a root and still enabled, and the child died with its parent as if no
    // move had been asked for.
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&outsider}));
    EXPECT_TRUE(outsider.GetComponent<Probe>()->IsActiveAndEnabled());
}

TEST_F(WorldTest, ChildDestroyedByASiblingsAwakeSkipsNoOther) {
    // Hooks of a freshly built tree run child by child; one that takes a child out must not make the
    // walk skip the next one.
    auto recipe = Template::Make("tree", [](GameObject& root) {
        for (const char* tag : {"c0", "c1", "c2"}) GameObject::Create(tag, &root).AddComponent<Probe>(tag);
    });
    Trace::React = [](Probe& p, std::string_view hook) {
        if (p.Tag() == "c0" && hook == "Awake") DestroyImmediate(&p.GetGameObject());
    };
    // The hooks run after the recipe has returned, so c1 and c2 already exist when c0 removes
    // itself from the list being walked.
    Instantiate(recipe);
    Trace::React = nullptr;
    const Lines t = Take();
    EXPECT_TRUE(Has(t, "c1.Awake"));
    EXPECT_TRUE(Has(t, "c2.Awake"));
}

// ---- Find -----------------------------------------------------------------------------------------

TEST_F(WorldTest, FindRunsActiveSceneThenKeptSceneDepthFirst) {
    // The kept objects exist first, yet come after the active scene's.
    GameObject& k1 = GameObject::Create("k1");
    k1.AddComponent<Marker>("k1");
    GameObject::Create("k1c", &k1).AddComponent<Marker>("k1c");
    DontDestroyOnLoad(k1);

    GameObject& r1 = GameObject::Create("r1");
    r1.AddComponent<Marker>("r1");
    GameObject& r1a = GameObject::Create("r1a", &r1);
    r1a.AddComponent<Marker>("r1a");
    GameObject::Create("r1a1", &r1a).AddComponent<Marker>("r1a1");
    GameObject& r1b = GameObject::Create("r1b", &r1);
    r1b.AddComponent<Marker>("r1b");
    r1b.AddComponent<Other>();
    GameObject::Create("r1b1", &r1b).AddComponent<Marker>("r1b1");
    // Hides r1b and, through it, r1b1 from the default find, while its active sibling r1a and
    // their parent stay visible.
    r1b.SetActive(false);
    GameObject& r2 = GameObject::Create("r2");
    r2.AddComponent<Marker>("r2a");
    r2.AddComponent<Marker>("r2b");

    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"r1", "r1a", "r1a1", "r2a", "r2b", "k1", "k1c"}));
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>(true)),
              (Lines{"r1", "r1a", "r1a1", "r1b", "r1b1", "r2a", "r2b", "k1", "k1c"}));
    EXPECT_EQ(FindObjectOfType<Marker>()->Id, "r1");
    // The only Other sits on the inactive r1b, so the default search gives null and the one that
    // includes inactive objects finds it.
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
    EXPECT_NE(FindObjectOfType<Other>(true), nullptr);
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&r1, &r2, &k1}));

    Destroy(&r1);  // still found until the flush
    EXPECT_EQ(FindObjectOfType<Marker>()->Id, "r1");
    world.Step(0.0);
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), (Lines{"r2a", "r2b", "k1", "k1c"}));
}

struct FoundBase : Behaviour {
    explicit FoundBase(std::string id = {}) : Id(std::move(id)) {}
    std::string Id;
};
struct FoundDerived : FoundBase {
    using FoundBase::FoundBase;
};
struct IFound {
    virtual ~IFound() = default;
};
// The interface sits after the base, so its pointer is not the component's.
struct FoundBoth : FoundBase, IFound {
    using FoundBase::FoundBase;
};

template <typename T>
Lines FoundIds(const std::vector<T*>& found) {
    Lines out;
    // The cast can go sideways from the interface to the base, so it works for lists of IFound as
    // well. It yields null for an object that does not derive from FoundBase, so this helper suits
    // just the types declared here.
    for (T* f : found) out.push_back(dynamic_cast<FoundBase*>(f)->Id);
    return out;
}

TEST_F(WorldTest, FindOverABaseOrAnInterfaceKeepsTheFindOrderAsTheSceneChanges) {
    // Made before the first Find (the registry comes from a walk), then changed after it (the
    // registry follows): find order is the tree's, not creation order.
    GameObject& r1 = GameObject::Create("r1");
    r1.AddComponent<FoundBase>("r1");
    GameObject& r2 = GameObject::Create("r2");
    r2.AddComponent<FoundDerived>("r2");
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundBase>()), (Lines{"r1", "r2"}));
    EXPECT_TRUE(FindObjectsOfType<IFound>().empty());

    GameObject& late = GameObject::Create("late", &r1);  // newest, yet under the first root
    late.AddComponent<FoundBoth>("late");
    // Places this component by its object's position and then by its place on that object: after
    // "r1", but ahead of "late" on the child, although "late" was added earlier.
    r1.AddComponent<FoundDerived>("r1 second");  // after r1's other component, before its children
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<FoundBoth>("kept");
    DontDestroyOnLoad(kept);
    GameObject& r3 = GameObject::Create("r3");
    r3.AddComponent<FoundDerived>("r3");
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundBase>()),
              (Lines{"r1", "r1 second", "late", "r2", "r3", "kept"}));
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundDerived>()), (Lines{"r1 second", "r2", "r3"}));
    EXPECT_EQ(FoundIds(FindObjectsOfType<IFound>()), (Lines{"late", "kept"}));
    IFound* first = FindObjectOfType<IFound>();
    ASSERT_NE(first, nullptr);
    // The cast moves the pointer to the interface part of the object. A search that handed back
    // the plain component address as an IFound would fail this comparison.
    EXPECT_EQ(first, static_cast<IFound*>(late.GetComponent<FoundBoth>()));
    EXPECT_EQ(late.GetComponent<IFound>(), first);

    // Moved under a later root, made inactive, destroyed: each shows at once.
    late.SetParent(&r3);
    r2.SetActive(false);
    DestroyImmediate(r1.GetComponent<FoundDerived>());
    // "late" now follows r3, its new parent, "r2" is hidden because its object is inactive, and
    // "r1 second" is gone at once.
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundBase>()), (Lines{"r1", "r3", "late", "kept"}));
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundBase>(true)), (Lines{"r1", "r2", "r3", "late", "kept"}));
    EXPECT_EQ(FindObjectOfType<FoundDerived>()->Id, "r3");
    // With inactive objects included, r2 comes before r3 in the tree, so the first match changes
    // from "r3" to "r2".
    EXPECT_EQ(FindObjectOfType<FoundDerived>(true)->Id, "r2");
    // Asks again after a frame, so that what the frame does at its end is shown not to disturb the
    // order.
    world.Step(0.0);
    EXPECT_EQ(FoundIds(FindObjectsOfType<FoundBase>()), (Lines{"r1", "r3", "late", "kept"}));
}

TEST_F(WorldTest, FindStaysRightThroughManyDestroys) {
    // Destroying most of a type's components (which compacts its registry) keeps the rest in order.
    std::vector<Handle<GameObject>> made;
    for (int i = 0; i < 40; ++i) {
        GameObject& g = GameObject::Create("m" + std::to_string(i));
        g.AddComponent<Marker>("m" + std::to_string(i));
        made.emplace_back(&g);
    }
    // This find comes before any destroy, so the type's registry already exists and has to follow
    // the removals below rather than be built from the survivors.
    ASSERT_EQ(FindObjectsOfType<Marker>().size(), 40u);
    Lines expected;
    for (int i = 0; i < 40; ++i) {
        // Keeps 2, 7, 12 and so on up to 37, eight in all. The other 32 split evenly: 16 even ones
        // go at once and 16 odd ones wait for the flush, so both kinds of removal reach the
        // registry.
        if (i % 5 == 2)
            expected.push_back("m" + std::to_string(i));
        else if (i % 2 == 0)
            DestroyImmediate(made[i].Get());
        else
            Destroy(made[i].Get());
    }
    world.Step(0.0);
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), expected);
    EXPECT_EQ(FindObjectOfType<Marker>()->Id, "m2");
    // An object made after the removals must still land behind the survivors.
    GameObject::Create("new").AddComponent<Marker>("new");
    expected.push_back("new");
    EXPECT_EQ(Ids(FindObjectsOfType<Marker>()), expected);
}

TEST_F(WorldTest, FindsBeforeAgreesWithTheFindOrderForEveryPair) {
    GameObject& k1 = GameObject::Create("k1");
    k1.AddComponent<Marker>("k1");
    GameObject::Create("k1c", &k1).AddComponent<Marker>("k1c");
    DontDestroyOnLoad(k1);
    GameObject& r1 = GameObject::Create("r1");
    r1.AddComponent<Marker>("r1");
    GameObject& r1a = GameObject::Create("r1a", &r1);
    r1a.AddComponent<Marker>("r1a");
    GameObject::Create("r1a1", &r1a).AddComponent<Marker>("r1a1");
    GameObject& r1b = GameObject::Create("r1b", &r1);
    r1b.AddComponent<Marker>("r1b");
    GameObject& r2 = GameObject::Create("r2");
    r2.AddComponent<Marker>("r2a");
    r2.AddComponent<Marker>("r2b");
    GameObject& moved = GameObject::Create("moved");
    moved.AddComponent<Marker>("moved");
    // The newest object now sits in the middle of the tree, so a comparison by creation order
    // would disagree with the find order.
    moved.SetParent(&r1a);  // now between r1a1 and r1b

    const std::vector<Marker*> found = FindObjectsOfType<Marker>();
    ASSERT_EQ(Ids(found), (Lines{"r1", "r1a", "r1a1", "moved", "r1b", "r2a", "r2b", "k1", "k1c"}));
    // Takes all 81 pairs, both ways round. A component compared with itself must give false, as a
    // strict ordering requires.
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = 0; j < found.size(); ++j)
            EXPECT_EQ(world.FindsBefore(*found[i], *found[j]), i < j)
                << found[i]->Id << " / " << found[j]->Id;
}

// ---- Scenes ---------------------------------------------------------------------------------------

TEST_F(WorldTest, LoadSceneReplacesTheActiveSceneButKeepsKeptObjects) {
    RegisterScenes();
    NoteSceneLoads();
    world.LoadScene(0);
    EXPECT_EQ(Take(), (Lines{"menu.Awake", "menu.OnEnable", "SceneLoaded 0"}));
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    Handle<GameObject> menu = world.RootObjects()[0];
    Probe& kept = Quiet("kept");
    // Moves the probe's object out of the active scene, so the next load passes it by.
    DontDestroyOnLoad(kept.GetGameObject());
    Handle<Probe> hk = &kept;
    Take();

    world.LoadScene(1);
    // The old scene is fully torn down before the new one is built. Both new objects exist before
    // the first Awake, which is what lets "first" find "second", and the SceneLoaded event comes
    // after all their hooks.
    EXPECT_EQ(Take(), (Lines{"menu.OnDisable", "menu.OnDestroy", "built 1", "first.Awake", "first saw second",
                             "first.OnEnable", "second.Awake", "second.OnEnable", "SceneLoaded 1"}));
    EXPECT_FALSE(menu);
    EXPECT_TRUE(hk);
    EXPECT_TRUE(hk->IsActiveAndEnabled());
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    std::vector<std::string> roots;
    for (GameObject* g : world.RootObjects()) roots.push_back(g->Name());
    // The kept object is listed after the new scene's roots although it is older than they are.
    EXPECT_EQ(roots, (Lines{"first", "second", "kept"}));
}

TEST_F(WorldTest, LoadSceneInsideAFrameTakesEffectAtItsEnd) {
    RegisterScenes();
    world.LoadScene(0);
    NoteSceneLoads();
    Probe& kept = Quiet("kept");
    DontDestroyOnLoad(kept.GetGameObject());
    Probe& victim = Quiet("victim");
    world.AddFrameHook(FramePhase::EndOfFrame, [&] {
        Trace::Note("EndOfFrame in scene " + std::to_string(world.ActiveSceneIndex()));
    });
    world.Step(0.0);
    Take();
    // Copies the reaction set by RegisterScenes, so the one installed next can do its own work and
    // then pass the call on.
    auto seesSecond = Trace::React;
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "kept" && hook == "Update") {
            world.LoadScene(1);
            Destroy(&victim);
            Trace::Note("requested");
        }
        if (p.Tag() == "menu" && hook == "LateUpdate") Trace::Note("menu still late-updates");
        if (seesSecond) seesSecond(p, hook);
    };
    // Gives the menu probe, because the active scene is searched before the kept one and the menu
    // is the first object there. Its reactions still run, so the LateUpdate note below still
    // appears.
    FindObjectOfType<Probe>()->TraceFrames = false;  // menu
    world.Step(0.0);
    Trace::React = nullptr;
    // The load waits for the end of the frame: the menu keeps its LateUpdate, the EndOfFrame hook
    // still sees scene 0, and the victim's queued destroy is carried out before the old scene is
    // taken down.
    EXPECT_EQ(Take(), (Lines{"requested", "menu still late-updates", "EndOfFrame in scene 0",
                             "victim.OnDisable", "victim.OnDestroy", "menu.OnDisable", "menu.OnDestroy",
                             "built 1", "first.Awake", "first saw second", "first.OnEnable", "second.Awake",
                             "second.OnEnable", "SceneLoaded 1"}));
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
}

TEST_F(WorldTest, LoadSceneAsyncWaitsAtNinetyPercentUntilActivationIsAllowed) {
    RegisterScenes();
    world.LoadScene(0);
    NoteSceneLoads();
    std::shared_ptr<AsyncOperation> op = world.LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->AllowSceneActivation = false;
    // Asking for the load makes no progress by itself; the first step brings it to 0.9.
    EXPECT_EQ(op->Progress(), 0.0f);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // While activation is withheld, more frames change neither the progress nor the active scene.
    world.StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    Take();

    op->AllowSceneActivation = true;
    // One step is enough to finish once the flag is set, and the operation then reports exactly 1.
    world.Step(0.1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_TRUE(Has(Take(), "SceneLoaded 1"));
}

TEST_F(WorldTest, LoadSceneAsyncFromInsideAFrameActivatesAtTheEndOfTheNext) {
    RegisterScenes();
    world.LoadScene(0);
    std::shared_ptr<AsyncOperation> op;
    Probe& driver = Quiet("driver");
    DontDestroyOnLoad(driver.GetGameObject());
    auto seesSecond = Trace::React;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // The test on op keeps the request to a single one, though the driver updates in both
        // steps.
        if (p.Tag() == "driver" && hook == "Update" && !op) op = world.LoadSceneAsync(1);
        seesSecond(p, hook);
    };
    world.Step(0.1);
    ASSERT_TRUE(op);
    // The frame in which the request was made ends with the load at 0.9 and the old scene still
    // active, even though activation was not held back.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    world.Step(0.1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    Trace::React = nullptr;
}

TEST_F(WorldTest, DestroyRequestedByTheHooksOfASceneActivatedAtTheEndOfAFrameHappensInThatFrame) {
    // A duplicate of a kept object destroys itself in Awake: it must never run Start or Update.
    world.RegisterScene(0, "Level", [] { GameObject::Create("duplicate").AddComponent<Probe>("duplicate"); });
    Trace::React = [](Probe& p, std::string_view hook) {
        if (p.Tag() == "duplicate" && hook == "Awake") Destroy(&p.GetGameObject());
    };
    Probe& driver = Quiet("driver");
    DontDestroyOnLoad(driver.GetGameObject());
    world.AddFrameHook(FramePhase::AfterUpdate, [&] {
        // Limits the load to the first frame; without the check the second step would load the
        // scene again and create another duplicate.
        if (world.GetClock().FrameCount == 1) world.LoadScene(0);
    });
    world.Step(0.1);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    // The request was made during the activation, after the frame's ordinary destroys, so the
    // frame needs a further flush once the new scene's hooks have run.
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);  // the driver only
    world.Step(0.1);
    Trace::React = nullptr;
    const Lines t = Take();
    EXPECT_TRUE(Has(t, "duplicate.OnDestroy"));
    EXPECT_FALSE(Has(t, "duplicate.Start"));
    EXPECT_FALSE(Has(t, "duplicate.Update"));
}

TEST_F(WorldTest, LoadSceneFromTheHooksOfALoadWaitsForTheNextFrame) {
    // Scene 1's first object loads scene 0 from its Awake; scene 0's object loads scene 1 from its
    // OnDestroy, during the load that replaces it.
    RegisterScenes();
    NoteSceneLoads();
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "first" && hook == "Awake") world.LoadScene(0);
        if (p.Tag() == "menu" && hook == "OnDestroy") world.LoadScene(1);
    };
    // Outside a frame the load is carried out at once, but the one asked for by "first" in its
    // Awake must not start inside it. Scene 1 finishes and announces itself first.
    world.LoadScene(1);
    Lines t = Take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "SceneLoaded 1"), 1);
    EXPECT_FALSE(Has(t, "SceneLoaded 0"));
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    // The waiting load is carried out in this step, so one frame later scene 0 is active.
    world.Step(0.0);
    EXPECT_EQ(Take().back(), "SceneLoaded 0");
    EXPECT_EQ(world.ActiveSceneIndex(), 0);

    // Outside a load, an OnDestroy that loads a scene at once replaces the scene around its object.
    Trace::React = [&](Probe& p, std::string_view hook) {
        if (p.Tag() == "menu" && hook == "OnDestroy") world.LoadScene(1);
    };
    // The menu's OnDestroy loads scene 1 while the menu itself is still being torn down, so the
    // load has to cope with a root that is already dying. By the time this call returns, the new
    // scene is complete.
    DestroyImmediate(world.RootObjects().front());
    Trace::React = nullptr;
    EXPECT_EQ(Take().back(), "SceneLoaded 1");
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    std::vector<std::string> roots;
    for (GameObject* g : world.RootObjects()) roots.push_back(g->Name());
    EXPECT_EQ(roots, (Lines{"first", "second"}));
}

TEST_F(WorldTest, UnregisteredSceneIsRefusedAndLogged) {
    RegisterScenes();
    world.LoadScene(0);
    LogCapture log;
    world.LoadScene(7);
    EXPECT_EQ(world.LoadSceneAsync(-1), nullptr);
    // Gives a wrongly queued load the chance to happen; the scene and its one root must be
    // unchanged afterwards.
    world.Step(0.0);
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    EXPECT_EQ(world.RootObjects().size(), 1u);
}

TEST_F(WorldTest, BootRunsStartupHooksByPhaseThenTheFirstScene) {
    // Start-up hooks are registered on the class, not on this world, so their ids are kept to
    // remove them later. The BeforeFirstScene hook is registered first but runs last, since the
    // phase decides before registration does. The hook that throws is logged and does not stop the
    // one after it.
    const std::vector<int> hooks = {
        World::AddStartupHook(StartupPhase::BeforeFirstScene, [] { Trace::Note("before first scene"); }),
        World::AddStartupHook(StartupPhase::AfterCodeLoaded, [] { Trace::Note("after code loaded 1"); }),
        World::AddStartupHook(StartupPhase::AfterCodeLoaded, [] { throw std::runtime_error("hook broke"); }),
        World::AddStartupHook(StartupPhase::AfterCodeLoaded, [] { Trace::Note("after code loaded 2"); }),
    };
    const int removed = World::AddStartupHook(StartupPhase::AfterCodeLoaded, [] { Trace::Note("removed"); });
    World::RemoveStartupHook(removed);
    world.RegisterScene(2, "Boot", [] {
        Trace::Note("scene built");
        GameObject::Create("boot").AddComponent<Probe>("boot");
    });
    NoteSceneLoads();
    LogCapture log;
    world.Boot(2);
    EXPECT_EQ(Take(), (Lines{"after code loaded 1", "after code loaded 2", "before first scene",
                             "scene built", "boot.Awake", "boot.OnEnable", "SceneLoaded 2"}));
    EXPECT_TRUE(log.Contains(LogKind::Exception, "hook broke"));
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    for (int id : hooks) World::RemoveStartupHook(id);
    world.RegisterScene(0, "Empty", [] {});
    // A second boot of the same world, now with the hooks removed, must load its scene without
    // running any of them.
    world.Boot(0);
    const Lines again = Take();
    EXPECT_TRUE(Has(again, "SceneLoaded 0"));
    for (const char* line : {"after code loaded 1", "after code loaded 2", "before first scene", "removed"})
        EXPECT_FALSE(Has(again, line)) << line << ": removed hooks do not run again";
}

TEST_F(WorldTest, ADuplicateDestroyedInAwakeOfAnActivationOutsideAFrameNeverRunsAFrameHook) {
    // Boot and LoadScene outside a frame carry out what the new scene's hooks destroyed, as the end
    // of a frame does; a destroy requested before the load still waits for the next Step.
    world.RegisterScene(0, "First", [] { GameObject::Create("duplicate").AddComponent<Probe>("duplicate"); });
    Trace::React = [](Probe& p, std::string_view hook) {
        if (p.Tag() == "duplicate" && hook == "Awake") Destroy(&p.GetGameObject());
    };
    const std::pair<const char*, std::function<void()>> activations[] = {
        {"Boot", [&] { world.Boot(0); }},
        {"LoadScene", [&] { world.LoadScene(0); }},
    };
    for (const auto& [name, activate] : activations) {
        SCOPED_TRACE(name);
        GameObject& earlier = Quiet("earlier").GetGameObject();
        // Kept out of the active scene, so that the load itself does not remove it and its fate
        // depends on the queued destroy alone.
        DontDestroyOnLoad(earlier);
        Handle<GameObject> he = &earlier;
        Destroy(&earlier);
        Take();
        activate();
        // OnEnable still runs after the Awake that asked for the destroy, because the request is
        // deferred. Tear-down follows before the call returns, so the duplicate is gone without a
        // Start.
        EXPECT_EQ(Take(), (Lines{"duplicate.Awake", "duplicate.OnEnable", "duplicate.OnDisable",
                                 "duplicate.OnDestroy"}));
        EXPECT_TRUE(he);
        EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&earlier}));
        world.StepFrames(2);
        EXPECT_FALSE(he);
        // The earlier request waits for the flush at the end of the next frame, which is why this
        // object still gets a Start.
        EXPECT_EQ(Take(), (Lines{"earlier.Start", "earlier.OnDisable", "earlier.OnDestroy"}));
        EXPECT_TRUE(world.RootObjects().empty());
    }
}

// ---- Application callbacks ------------------------------------------------------------------------

TEST_F(WorldTest, ApplicationCallbacksReachEnabledBehavioursOnActiveObjectsInFindOrder) {
    Probe& kept = Quiet("kept");
    DontDestroyOnLoad(kept.GetGameObject());
    Quiet("a");
    Quiet("disabled").SetEnabled(false);
    Quiet("inactive").GetGameObject().SetActive(false);
    GameObject& parent = GameObject::Create("parent");
    Quiet("under inactive", &parent);
    parent.SetActive(false);
    Probe& victim = Quiet("victim");
    std::vector<Handle<GameObject>> added;
    Trace::React = [&](Probe& p, std::string_view hook) {
        // rfind with position 0 can match just at the beginning, so this is a prefix test. It also
        // ignores the Awake and OnEnable that adding a component sets off.
        if (p.Tag() != "a" || (hook.rfind("OnApplication", 0) != 0 && hook != "OnLowMemory")) return;
        victim.SetEnabled(false);                          // leaves before its turn
        added.emplace_back(&GameObject::Create("added"));  // joins after the snapshot
        added.back()->AddComponent<Probe>("added");
    };

    const std::pair<std::function<void()>, const char*> sends[] = {
        {[&] { world.SendFocus(false); }, "OnApplicationFocus(false)"},
        {[&] { world.SendPause(true); }, "OnApplicationPause(true)"},
        {[&] { world.SendLowMemory(); }, "OnLowMemory"},
        {[&] { world.SendQuit(); }, "OnApplicationQuit"},
    };
    for (const auto& [send, hook] : sends) {
        SCOPED_TRACE(hook);
        // The previous round left the victim disabled, so it has to be enabled again for its
        // skipped turn to mean anything.
        victim.SetEnabled(true);
        Take();
        send();
        Lines got;
        for (const std::string& line : Take())
            if (line.find(hook) != std::string::npos) got.push_back(line);
        // "kept" was created first but comes second, because callbacks follow the find order, with
        // the active scene ahead of the kept objects.
        EXPECT_EQ(got, (Lines{"a." + std::string(hook), "kept." + std::string(hook)}));
        // Removes the newcomers so that they are not in the next round's snapshot. The list is not
        // cleared, so later rounds also pass null for the ones already gone.
        for (auto& h : added) DestroyImmediate(h.Get());
    }
    EXPECT_TRUE(world.IsQuitting());
}

}  // namespace
