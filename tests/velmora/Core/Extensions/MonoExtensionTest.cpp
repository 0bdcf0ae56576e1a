/*
 * Exercises the MonoExtension helpers for scene objects, routines, physics, audio, numbers, text,
 * futures and sequences. Tests that need live objects use a fixture holding an engine::World and
 * step it or destroy objects through it; the others work on plain values. Handles serve as
 * witnesses, since they turn false once their target is gone. Tests of random helpers seed the
 * shared generator first, so their draws repeat from run to run.
 */
#include "velmora/Core/Extensions/MonoExtension.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <future>
#include <limits>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Culture.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

using velmora::MonoExtension;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Counter : public engine::Behaviour {
public:
    int Ticks = 0;
    // The await comes before the increment, so Ticks counts frames resumed after the start and not
    // the start itself. The loop has no exit of its own; the routine ends only when something
    // stops it.
    engine::Routine IeTick() {
        while (true) {
            co_await engine::NextFrame{};
            ++Ticks;
        }
    }
};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
// IGreeter is not related to Behaviour, so code holding a Behaviour pointer can reach the
// interface only through a run-time cast of the whole object. Mute is the counterpart for which
// that cast fails.
class Greeter : public engine::Behaviour, public IGreeter {
public:
    std::string Greet() const override { return "hi"; }
};
class Mute : public engine::Behaviour {};

// Tears a sibling down at once when its own object is switched off.
class SiblingBreaker : public engine::Behaviour {
public:
    // Being a handle, it reads as false once the victim is gone, so OnDisable does not destroy the
    // same object twice.
    engine::Handle<engine::GameObject> Victim;
    void OnDisable() override {
        if (Victim) engine::World::Require().DestroyImmediate(*Victim);
    }
};

// Each test gets a new fixture object, so its world is built before the test body and torn down
// after it.
class MonoExtensionTest : public ::testing::Test {
protected:
    engine::World world;
};

// ---- DestroyAllChild --------------------------------------------------------------------------------

class DestroyAllChildTest : public MonoExtensionTest {
protected:
    // Runs after the world is constructed and before each test body, so the cache manager exists
    // before any pooled child is made.
    void SetUp() override {
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    }
    static void MakePooled(engine::GameObject& go) {
        go.AddComponent<velmora::ObjPolledInstanceController>();  // registers itself as pooled
    }
};

TEST_F(DestroyAllChildTest, EveryChildIsHandedOnAndAPooledOneStaysAsAnInactiveChild) {
    engine::GameObject& box = engine::GameObject::Create("box");
    // Handles rather than references, because a and c are to be destroyed and the test still has
    // to ask about them afterwards.
    engine::Handle<engine::GameObject> a = &engine::GameObject::Create("a", &box);
    engine::Handle<engine::GameObject> pooled = &engine::GameObject::Create("pooled", &box);
    engine::Handle<engine::GameObject> c = &engine::GameObject::Create("c", &box);
    MakePooled(*pooled);

    MonoExtension::DestroyAllChild(&box.GetTransform());
    // A destroyed child need not be gone when the call returns, so the world is stepped once
    // before the handles are read.
    world.Step(0.01);
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    ASSERT_TRUE(pooled);
    // ActiveSelf is the object's own flag, so the pooled child was itself switched off and is not
    // merely hidden by its parent.
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(&box, pooled->Parent());
}

TEST_F(DestroyAllChildTest, ForceDestroyDestroysPooledChildrenToo) {
    engine::GameObject& box = engine::GameObject::Create("box");
    engine::Handle<engine::GameObject> pooled = &engine::GameObject::Create("pooled", &box);
    MakePooled(*pooled);
    MonoExtension::DestroyAllChild(&box.GetTransform(), true);
    world.Step(0.01);
    EXPECT_FALSE(pooled);
    EXPECT_EQ(0u, box.ChildCount());
}

TEST_F(DestroyAllChildTest, AChildTornDownByAnEarlierOneIsSkippedAndTheRestAreStillHandedOn) {
    engine::GameObject& box = engine::GameObject::Create("box");
    engine::GameObject& first = engine::GameObject::Create("first", &box);
    engine::Handle<engine::GameObject> second = &engine::GameObject::Create("second", &box);
    engine::Handle<engine::GameObject> third = &engine::GameObject::Create("third", &box);
    // Because first is pooled it is switched off, not destroyed, and that runs
    // SiblingBreaker::OnDisable in the middle of DestroyAllChild. The breaker then removes second
    // at once, so the walk meets a child that existed when it began but is gone when its turn
    // comes.
    MakePooled(first);
    first.AddComponent<SiblingBreaker>().Victim = second;

    MonoExtension::DestroyAllChild(&box.GetTransform());
    // Checked before the step, since the breaker destroys second immediately; third only has to be
    // gone after the step.
    EXPECT_FALSE(second);
    world.Step(0.01);
    EXPECT_FALSE(third);
    // The one child left is first, kept because it is pooled.
    EXPECT_EQ(1u, box.ChildCount());
}

TEST_F(DestroyAllChildTest, AMissingTargetDoesNothing) {
    engine::GameObject& box = engine::GameObject::Create("box");
    // Taken while the object is alive, so after the destruction it stands for a target that once
    // existed. The nullptr call covers a target that never did.
    engine::Handle<engine::Transform> gone = &box.GetTransform();
    world.DestroyImmediate(box);
    EXPECT_NO_THROW(MonoExtension::DestroyAllChild(gone));
    EXPECT_NO_THROW(MonoExtension::DestroyAllChild(nullptr));
}

// ---- Stop -------------------------------------------------------------------------------------------

TEST_F(MonoExtensionTest, StopEndsTheRoutineOnItsHost) {
    Counter& host = engine::GameObject::Create("host").AddComponent<Counter>();
    const engine::RoutineHandle routine = host.StartRoutine(host.IeTick());
    world.Step(0.01);
    // Proves the routine was really running. Without it, the unchanged count after Stop would also
    // fit a routine that never started.
    ASSERT_EQ(1, host.Ticks);
    MonoExtension::Stop(routine, &host);
    world.Step(0.01);
    EXPECT_EQ(1, host.Ticks);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(MonoExtensionTest, StopWithoutAHandleOrALiveHostDoesNothing) {
    Counter& host = engine::GameObject::Create("host").AddComponent<Counter>();
    const engine::RoutineHandle routine = host.StartRoutine(host.IeTick());
    engine::Handle<engine::Behaviour> hostHandle = &host;

    // Each of these two calls lacks one half of the pair, first the routine and then the host, and
    // neither may disturb the running routine.
    EXPECT_NO_THROW(MonoExtension::Stop(engine::RoutineHandle(), hostHandle));
    EXPECT_NO_THROW(MonoExtension::Stop(routine, engine::Handle<engine::Behaviour>()));
    EXPECT_TRUE(routine.IsRunning());

    // The destroyed component is not the one that runs the routine, so the routine is still alive
    // and could be harmed if a dead host were not ignored.
    Counter& other = engine::GameObject::Create("other").AddComponent<Counter>();
    engine::Handle<engine::Behaviour> destroyedHost = &other;
    world.DestroyImmediate(other);
    EXPECT_NO_THROW(MonoExtension::Stop(routine, destroyedHost));

    // Here the whole object is destroyed instead of just its component, so the host disappears
    // along with its owner.
    engine::GameObject& doomed = engine::GameObject::Create("doomed");
    engine::Handle<engine::Behaviour> hostOfGoneObject = &doomed.AddComponent<Counter>();
    world.DestroyImmediate(doomed);
    EXPECT_NO_THROW(MonoExtension::Stop(routine, hostOfGoneObject));
    EXPECT_TRUE(routine.IsRunning());
}

// ---- Scene objects ----------------------------------------------------------------------------------

TEST_F(MonoExtensionTest, IsValidNeedsALiveComponentOnAnObjectWhoseOwnFlagIsSet) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    Mute& underInactiveParent = engine::GameObject::Create("child", &parent).AddComponent<Mute>();
    Mute& onInactive = engine::GameObject::Create("off").AddComponent<Mute>();
    Mute& disabled = engine::GameObject::Create("disabled").AddComponent<Mute>();
    Mute& destroyed = engine::GameObject::Create("gone").AddComponent<Mute>();
    engine::Handle<Mute> destroyedHandle = &destroyed;
    onInactive.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    parent.SetActive(false);
    world.DestroyImmediate(destroyed);

    // The child's own flag is still set and only its parent is off, so it counts as valid although
    // it is not active in the hierarchy.
    EXPECT_TRUE(MonoExtension::IsValid(engine::Handle<Mute>(&underInactiveParent)));
    // The enabled state of the component plays no part, only the flag of its object.
    EXPECT_TRUE(MonoExtension::IsValid(&disabled));
    EXPECT_FALSE(MonoExtension::IsValid(engine::Handle<Mute>(&onInactive)));
    EXPECT_FALSE(MonoExtension::IsValid(&onInactive));
    EXPECT_FALSE(MonoExtension::IsValid(destroyedHandle));
    // The cast gives the null pointer a component type, which a bare nullptr does not have.
    EXPECT_FALSE(MonoExtension::IsValid(static_cast<const Mute*>(nullptr)));
}

TEST_F(MonoExtensionTest, GetInterfaceSeesAnObjectAsTheTypeWhenItIsOne) {
    Greeter& greeter = engine::GameObject::Create("g").AddComponent<Greeter>();
    Mute& mute = engine::GameObject::Create("m").AddComponent<Mute>();
    ASSERT_NE(nullptr, MonoExtension::GetInterface<IGreeter>(&greeter));
    EXPECT_EQ("hi", MonoExtension::GetInterface<IGreeter>(&greeter)->Greet());
    EXPECT_EQ(nullptr, MonoExtension::GetInterface<IGreeter>(&mute));
    EXPECT_EQ(nullptr, MonoExtension::GetInterface<IGreeter>(nullptr));

    // Starting from a non-null value makes the check after the failed lookup meaningful: out must
    // be overwritten with null, not left as it was.
    IGreeter* out = &greeter;
    EXPECT_FALSE(MonoExtension::TryGetInterface(engine::Handle<Mute>(&mute), out));
    EXPECT_EQ(nullptr, out);
    engine::Handle<Greeter> handle = &greeter;
    EXPECT_TRUE(MonoExtension::TryGetInterface(handle, out));
    // The cast yields the address of the IGreeter part, which can differ from the address of the
    // Greeter itself.
    EXPECT_EQ(static_cast<IGreeter*>(&greeter), out);
    world.DestroyImmediate(greeter);
    EXPECT_FALSE(MonoExtension::TryGetInterface(handle, out));
    EXPECT_EQ(nullptr, out);
}

TEST_F(MonoExtensionTest, SetTextInChildSetsTheFirstTextDepthFirstSkippingInactiveBranches) {
    engine::GameObject& panel = engine::GameObject::Create("panel");
    engine::GameObject& hidden = engine::GameObject::Create("hidden", &panel);
    engine::Text& hiddenText = hidden.AddComponent<engine::Text>();
    engine::GameObject& row = engine::GameObject::Create("row", &panel);
    engine::Text& deep = engine::GameObject::Create("label", &row).AddComponent<engine::Text>();
    engine::Text& later = engine::GameObject::Create("later", &panel).AddComponent<engine::Text>();
    hidden.SetActive(false);

    // The search goes through the children in order. It passes over hidden because that is
    // inactive, then goes down into row before reaching later, so label gets the text even though
    // later sits closer to the panel.
    EXPECT_TRUE(MonoExtension::SetTextInChild(panel, "100"));
    EXPECT_EQ("100", deep.GetText());
    EXPECT_EQ("", hiddenText.GetText());
    EXPECT_EQ("", later.GetText());

    // A text on the panel itself comes before those of its children, so label keeps its earlier
    // 100.
    engine::Text& own = panel.AddComponent<engine::Text>();
    EXPECT_TRUE(MonoExtension::SetTextInChild(panel, "own"));
    EXPECT_EQ("own", own.GetText());
    EXPECT_EQ("100", deep.GetText());

    engine::GameObject& bare = engine::GameObject::Create("bare");
    engine::GameObject::Create("child", &bare).AddComponent<Mute>();
    // There is a child but no text anywhere below, which is reported as false.
    EXPECT_FALSE(MonoExtension::SetTextInChild(bare, "x"));
}

TEST_F(MonoExtensionTest, TfHelperIsOneKeptObjectResetOnEveryCallAndRemadeAfterItIsGone) {
    engine::Transform& first = MonoExtension::GetTFHelper();
    EXPECT_EQ("TFHealper", first.GetGameObject().Name());
    EXPECT_EQ(-1, first.GetGameObject().SceneHandle());
    // Gives the next call something to undo. Callers share this one transform, so values left in
    // it do not survive another GetTFHelper call.
    first.SetPosition({1, 2, 3});
    first.SetEulerAngles({0, 90, 0});
    first.SetLocalScale({2, 2, 2});

    engine::Transform& again = MonoExtension::GetTFHelper();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(engine::Vector3::Zero(), again.Position());
    EXPECT_EQ(engine::Quaternion::Identity(), again.Rotation());
    EXPECT_EQ(engine::Vector3::One(), again.LocalScale());

    world.DestroyImmediate(first.GetGameObject());
    // From here on first refers to a destroyed object and must not be used. Comparing addresses
    // would prove nothing, since memory can be reused, so the test checks that the new helper is
    // alive and has the right name.
    engine::Transform& remade = MonoExtension::GetTFHelper();
    EXPECT_TRUE(remade.IsAlive());
    EXPECT_EQ("TFHealper", remade.GetGameObject().Name());
}

TEST_F(MonoExtensionTest, SetRootLayerReachesTheWholeSubtree) {
    engine::GameObject& root = engine::GameObject::Create("root");
    engine::GameObject& child = engine::GameObject::Create("child", &root);
    engine::GameObject& grandChild = engine::GameObject::Create("grandChild", &child);
    engine::GameObject& outsider = engine::GameObject::Create("outsider");
    // An inactive child is not skipped, and neither is the grandchild below it.
    child.SetActive(false);
    MonoExtension::SetRootLayer(root, 5);
    EXPECT_EQ(5, root.Layer());
    EXPECT_EQ(5, child.Layer());
    EXPECT_EQ(5, grandChild.Layer());
    EXPECT_EQ(0, outsider.Layer());
}

TEST_F(MonoExtensionTest, SetYPosisionSetsTheWorldHeight) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.GetTransform().SetPosition({0, 10, 0});
    engine::Transform& tf = engine::GameObject::Create("child", &parent).GetTransform();
    tf.SetPosition({1, 12, 3});
    // The parent stands at height 10, so setting a local height of 4 would put the child at 14 in
    // the world. Reading back 4 shows that the world height was set, with x and z untouched.
    MonoExtension::SetYPosision(tf, 4);
    EXPECT_EQ(engine::Vector3(1, 4, 3), tf.Position());
}

// ---- Physics, audio, curves -------------------------------------------------------------------------

TEST_F(MonoExtensionTest, VelocityHelpersKeepTheOtherComponents) {
    engine::Rigidbody& body = engine::GameObject::Create("ball").AddComponent<engine::Rigidbody>();
    body.SetVelocity({1, 2, 3});
    // The 8 is dropped: only x and z are taken from the argument, and the body keeps its own y of
    // 2.
    MonoExtension::SetXZVelocity(body, {7, 8, 9});
    EXPECT_EQ(engine::Vector3(7, 2, 9), body.Velocity());
    MonoExtension::SetYVelocity(body, -5);
    EXPECT_EQ(engine::Vector3(7, -5, 9), body.Velocity());
}

TEST(MonoExtensionAudioTest, AttenuationMapsVolumeOntoDecibels) {
    struct Case {
        float Volume;
        float Attenuation;
        float Remap;
    };
    // Between 0 and 100 the first form gives the volume minus 80, and the second 0.8 times the
    // volume minus 80, so 50 becomes -30 and -40. Volumes beyond that range, infinities included,
    // land on the nearer end, and NaN lands on the upper end.
    const std::vector<Case> cases = {
        {0, -80, -80},  {50, -30, -40}, {80, 0, -16},  {100, 20, 0},      {150, 20, 0},
        {-5, -80, -80}, {kNaN, 20, 0},  {kInf, 20, 0}, {-kInf, -80, -80},
    };
    auto mixer = std::make_shared<engine::AudioMixer>();
    mixer->ExposeParameter("Master", -3);
    mixer->ExposeParameter("Sound", -3);
    for (const Case& c : cases) {
        MonoExtension::SetAttenuation(*mixer, "Master", c.Volume);
        MonoExtension::SetAttenuationRemap(*mixer, "Sound", c.Volume);
        // 1234 appears nowhere in the table, so a read that left the variables alone could not
        // pass as a result.
        float master = 1234, sound = 1234;
        ASSERT_TRUE(mixer->GetFloat("Master", master));
        ASSERT_TRUE(mixer->GetFloat("Sound", sound));
        EXPECT_FLOAT_EQ(c.Attenuation, master) << c.Volume;
        EXPECT_FLOAT_EQ(c.Remap, sound) << c.Volume;
    }
}

TEST(MonoExtensionCurveTest, DurationSpansFirstToLastKeyAndAKeylessCurveIsRefused) {
    // The span is 2 - 0.5 = 1.5; the time before the first key is not counted. With a single key,
    // first and last coincide and the span is 0.
    EXPECT_FLOAT_EQ(1.5f, MonoExtension::GetDuration(engine::AnimationCurve::Linear(0.5f, 0, 2, 1)));
    EXPECT_FLOAT_EQ(0.0f, MonoExtension::GetDuration(engine::AnimationCurve({engine::Keyframe(3, 1)})));
    EXPECT_THROW(MonoExtension::GetDuration(engine::AnimationCurve()), engine::ArgumentOutOfRangeError);
}

// ---- Random directions, layers, numbers, text -------------------------------------------------------

TEST(MonoExtensionRandomTest, RandomDirecXYLiesOnTheUnitCircleOnBothSides) {
    engine::Random::InitState(11);
    int up = 0, down = 0;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 v = MonoExtension::RandomDirecXY();
        ASSERT_NEAR(1.0f, v.Magnitude(), 1e-6f);
        ASSERT_EQ(0.0f, v.z);
        (v.y >= 0 ? up : down)++;
    }
    // An even spread puts about 1000 of the 2000 draws on each side. A floor of 800 leaves room
    // for chance but catches directions that cover only half the circle.
    EXPECT_GT(up, 800);
    EXPECT_GT(down, 800);
}

TEST(MonoExtensionRandomTest, RandomDirecXYZStaysInsideTheUnitSphere) {
    engine::Random::InitState(12);
    float longest = 0;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 v = MonoExtension::RandomDirecXYZ();
        ASSERT_LE(v.SqrMagnitude(), 1.0f);
        longest = std::max(longest, v.Magnitude());
    }
    // Guards against vectors that are all short, which would pass the upper bound. With an even
    // spread about 27 percent of the sphere's volume lies beyond 0.9, so 2000 draws reach it.
    EXPECT_GT(longest, 0.9f);
}

TEST(MonoExtensionLayerTest, ToIntGivesTheLayerOfAMask) {
    struct Case {
        std::int32_t Mask;
        int Layer;
    };
    // The result behaves like the base-2 logarithm cut to an int: log2(6) is about 2.58, which
    // gives 2. Negative masks count by their bits, so INT_MIN is 2 to the power 31 and gives 31.
    // An empty mask yields INT_MIN, which is no usable layer index.
    const std::vector<Case> cases = {
        {1, 0},
        {8, 3},
        {1 << 30, 30},
        {6, 2},  // several layers: the highest
        // log2 is 30.99999999933 in double; rounded to float it is 31 before the cut.
        {0x7FFFFFFF, 31},
        {0, INT_MIN},
        {INT_MIN, 31},  // layer 31 alone: the sign bit
        {-1, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Layer, MonoExtension::ToInt(c.Mask)) << c.Mask;
}

TEST(MonoExtensionLayerTest, ContainLayerTestsTheLowFiveBitsOfTheLayer) {
    EXPECT_TRUE(MonoExtension::ContainLayer(0b10, 1));
    // 33 has the low five bits 00001, so it tests the same bit as layer 1, while 32 wraps round to
    // layer 0.
    EXPECT_TRUE(MonoExtension::ContainLayer(0b10, 33));
    EXPECT_FALSE(MonoExtension::ContainLayer(0b10, 32));
    EXPECT_TRUE(MonoExtension::ContainLayer(INT_MIN, 31));
    // The low five bits of -1 are all set, which makes it layer 31, the sign bit of the mask.
    EXPECT_TRUE(MonoExtension::ContainLayer(INT_MIN, -1));
    EXPECT_FALSE(MonoExtension::ContainLayer(1, -1));
    EXPECT_FALSE(MonoExtension::ContainLayer(0, 0));
}

TEST(MonoExtensionNumberTest, AddSeparatorToNumberGroupsDigitsFromTheRight) {
    struct Case {
        int Number;
        const char* Separator;
        int GroupSize;
        const char* Expected;
    };
    // Groups are counted from the last digit and the sign stays outside them, so -1000 gets its
    // separator after the 1. A group size of 2 splits 1234567 into 1, 23, 45 and 67, and a size of
    // 0 turns grouping off. INT_MIN is the awkward value, because its magnitude does not fit in an
    // int.
    const std::vector<Case> cases = {
        {1234567, ",", 3, "1,234,567"},
        {-1234567, ",", 3, "-1,234,567"},
        {1234567, ".", 2, "1.23.45.67"},
        {0, ",", 3, "0"},
        {999, ",", 3, "999"},
        {-1000, ",", 3, "-1,000"},
        {INT_MIN, ",", 3, "-2,147,483,648"},
        {INT_MAX, " ", 3, "2 147 483 647"},
        {1234567, ",", 0, "1234567"},
        {123456, "'", 1, "1'2'3'4'5'6"},
        {1234567, "", 3, "1234567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, MonoExtension::AddSeparatorToNumber(c.Number, c.Separator, c.GroupSize))
            << c.Number;
    // The size is checked even when it would not matter: the number 1 has a single digit and needs
    // no separator.
    EXPECT_THROW(MonoExtension::AddSeparatorToNumber(1, ",", -1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(MonoExtension::AddSeparatorToNumber(1, ",", 10), engine::ArgumentOutOfRangeError);
}

TEST(MonoExtensionNumberTest, GenerateUniqueNumberReadsFourDigestBytesLittleEndian) {
    // MD5("") = d4 1d 8c d9 8f 00 b2 04 e9 80 09 98 ec f8 42 7e.
    EXPECT_EQ(static_cast<std::int32_t>(0xd98c1dd4u), MonoExtension::GenerateUniqueNumber(""));
    // Bytes 12 to 15 are ec f8 42 7e, and the first is the least significant, which gives
    // 0x7e42f8ec. As the digest has 16 bytes, 12 is the last start that leaves four to read.
    EXPECT_EQ(0x7e42f8ec, MonoExtension::GenerateUniqueNumber("", 12));
    EXPECT_EQ(static_cast<std::int32_t>(0x04b2008fu), MonoExtension::GenerateUniqueNumber("", 4));
    // MD5("abc") = 90 01 50 98 ...
    EXPECT_EQ(static_cast<std::int32_t>(0x98500190u), MonoExtension::GenerateUniqueNumber("abc"));
    EXPECT_EQ(MonoExtension::GenerateUniqueNumber("abc"),
              MonoExtension::GenerateUniqueNumber(std::string("abc")));

    // -1 and 16 are not positions in the digest at all. Starts 13 to 15 are, but fewer than four
    // bytes follow, and that is reported with a different error type.
    EXPECT_THROW(MonoExtension::GenerateUniqueNumber("", -1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(MonoExtension::GenerateUniqueNumber("", 16), engine::ArgumentOutOfRangeError);
    for (int start : {13, 14, 15}) {
        // Handlers are tried in order, so the one for ArgumentOutOfRangeError has to stand before
        // the one for ArgumentError, or the more general handler could take both and hide the
        // wrong type.
        try {
            MonoExtension::GenerateUniqueNumber("", start);
            // Reached only when nothing was thrown, which is a failure as well.
            ADD_FAILURE() << start;
        } catch (const engine::ArgumentOutOfRangeError&) {
            ADD_FAILURE() << "a start inside the digest is an argument failure, not out of range: " << start;
        } catch (const engine::ArgumentError&) {
        }
    }
}

TEST(MonoExtensionTextTest, DebugVectorAlwaysWritesAnInfoEntry) {
    const engine::Culture before = engine::Culture::Current();
    // The numbers are written in the current culture, and another one might use a decimal comma in
    // -2.5. The previous culture is put back at the end so that other tests are not affected.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    engine::LogCapture log;
    MonoExtension::DebugVector({1, -2.5f, 0.1f});
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ(engine::LogKind::Info, log.Entries()[0].Kind);
    EXPECT_EQ("x:1,y:-2.5,z:0.1", log.Entries()[0].Text);
    engine::Culture::SetCurrent(before);
}

TEST(MonoExtensionTaskTest, IsDoneOnceAValueOrAFailureIsReady) {
    std::promise<int> pending;
    std::future<int> waiting = pending.get_future();
    EXPECT_FALSE(MonoExtension::IsDone(waiting));
    pending.set_value(3);
    EXPECT_TRUE(MonoExtension::IsDone(waiting));

    std::promise<void> failing;
    std::shared_future<void> failed = failing.get_future().share();
    failing.set_exception(std::make_exception_ptr(std::runtime_error("boom")));
    // A stored exception counts as done, and asking does not rethrow it.
    EXPECT_TRUE(MonoExtension::IsDone(failed));

    // A default-made future has no shared state, so nothing can ever become ready, and the answer
    // is false.
    EXPECT_FALSE(MonoExtension::IsDone(std::future<int>()));
}

// ---- Sequences --------------------------------------------------------------------------------------

TEST(MonoExtensionSequenceTest, PickRandomDrawsEveryElementAndRefusesAnEmptySequence) {
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(42, MonoExtension::PickRandom(std::vector<int>{42}));

    // A list offers no access by index, so the helper must also manage with a sequence that can
    // only be walked.
    const std::list<std::string> two = {"a", "b"};
    int a = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) a += MonoExtension::PickRandom(two) == "a";
    // The allowed gap is 400 around 2000. For an even choice the standard deviation is about 32,
    // so only a clearly skewed pick fails.
    EXPECT_NEAR(n / 2, a, n / 10);

    // Notes the first value that follows the seed and then seeds again, so that a draw made by the
    // refused call would show up as a different value.
    engine::Random::InitState(9);
    const float expectedNext = engine::Random::Value();
    engine::Random::InitState(9);
    EXPECT_THROW(MonoExtension::PickRandom(std::vector<int>{}), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(expectedNext, engine::Random::Value());  // nothing was drawn
}

TEST(MonoExtensionSequenceTest, ToDictionaryKeepsTheFirstOccurrenceOfAKey) {
    using Item = velmora::QorDictionaryItem<std::string, int>;
    // The second "a" is dropped without an error, so its 3 never replaces the 1. Plain pairs
    // follow the same rule as items.
    const auto fromItems = MonoExtension::ToDictionary(std::vector<Item>{{"a", 1}, {"b", 2}, {"a", 3}});
    EXPECT_EQ((std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}), fromItems);

    const auto fromPairs =
        MonoExtension::ToDictionary(std::vector<std::pair<int, std::string>>{{1, "x"}, {1, "y"}, {2, "z"}});
    EXPECT_EQ((std::unordered_map<int, std::string>{{1, "x"}, {2, "z"}}), fromPairs);

    int key = 0;
    using PtrItem = velmora::QorDictionaryItem<int*, int>;
    // A null key is refused even though the entry before it is fine; no partial dictionary is
    // returned.
    EXPECT_THROW(MonoExtension::ToDictionary(std::vector<PtrItem>{{&key, 1}, {nullptr, 2}}),
                 engine::ArgumentNullError);
}

TEST_F(MonoExtensionTest, ConverItemToTypeTKeepsEveryPositionAndNullsTheOthers) {
    Greeter& g1 = engine::GameObject::Create("g1").AddComponent<Greeter>();
    Mute& m = engine::GameObject::Create("m").AddComponent<Mute>();
    Greeter& g2 = engine::GameObject::Create("g2").AddComponent<Greeter>();

    // The middle element is not an IGreeter and comes back as null, so the result has the same
    // length as the source and indexes still match.
    const std::vector<engine::Behaviour*> source = {&g1, &m, &g2};
    const std::vector<IGreeter*> seen = MonoExtension::ConverItemToTypeT<IGreeter>(source);
    EXPECT_EQ((std::vector<IGreeter*>{&g1, nullptr, &g2}), seen);

    // A source of handles gives handles back, with an empty one where the type does not fit.
    const std::vector<engine::Handle<engine::Behaviour>> handles = {&g1, &m, &g2};
    const auto seenHandles = MonoExtension::ConverItemToTypeT<Greeter>(handles);
    ASSERT_EQ(3u, seenHandles.size());
    EXPECT_EQ(&g1, seenHandles[0].Get());
    EXPECT_FALSE(seenHandles[1]);
    EXPECT_EQ(&g2, seenHandles[2].Get());
}

TEST(MonoExtensionSequenceTest, IEnumerableAppendsLazilyAndWalksTheSourceAtEveryWalk) {
    std::vector<int> source = {1, 2};
    // The sequence refers to source instead of copying it, so source must outlive it. Each loop
    // has to fetch fresh iterators, because push_back and clear invalidate older ones.
    const auto appended = MonoExtension::IEnumerable(source, 9);
    source.push_back(3);  // after the sequence was made: seen, because nothing was walked yet
    std::vector<int> first;
    for (int v : appended) first.push_back(v);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 9}), first);
    source.clear();
    std::vector<int> second;
    for (int v : appended) second.push_back(v);
    EXPECT_EQ((std::vector<int>{9}), second);

    // A temporary source has to be kept inside the sequence, as it would otherwise be gone before
    // the loop runs.
    const auto owned = MonoExtension::IEnumerable(std::vector<std::string>{"a"}, std::string("b"));
    std::vector<std::string> walked;
    for (const std::string& s : owned) walked.push_back(s);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), walked);
}

TEST(MonoExtensionSequenceTest, ReplaceSwapsTheVeryObjectOnly) {
    auto a = std::make_shared<std::string>("A");
    auto b = std::make_shared<std::string>("B");
    auto c = std::make_shared<std::string>("C");
    // Equal in text to a but a separate object, so a comparison by value would wrongly replace it.
    auto lookalike = std::make_shared<std::string>("A");
    std::vector<std::shared_ptr<std::string>> list = {a, b, a, lookalike};
    MonoExtension::Replace(list, a, c);
    EXPECT_EQ((std::vector<std::shared_ptr<std::string>>{c, b, c, lookalike}), list);

    std::string x = "x", y = "y", z = "z";
    std::vector<std::string*> plain = {&x, &y};
    // z is not in the list, so the call leaves both entries as they are.
    MonoExtension::Replace(plain, &z, &x);
    EXPECT_EQ((std::vector<std::string*>{&x, &y}), plain);
}

TEST(MonoExtensionSequenceTest, AddIgnoreDuplicateAddsOnlyWhatIsAbsent) {
    std::vector<std::string> list = {"a", "b"};
    EXPECT_TRUE(MonoExtension::AddIgnoreDuplicate(list, "c"));
    EXPECT_FALSE(MonoExtension::AddIgnoreDuplicate(list, "a"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), list);
    std::list<int> empty;
    EXPECT_TRUE(MonoExtension::AddIgnoreDuplicate(empty, 1));
    EXPECT_EQ(1u, empty.size());
}

}  // namespace
