// Animator playback: states, transitions, clips on scaled time and animation events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// A face that takes the events "DoCry" and "Blink" and records them with the frame they came in.
class Face : public Behaviour, public AnimationEventReceiver {
public:
    // Returning false tells the animator that this component does not take the event. The call is
    // recorded before the object may be destroyed, and no member is touched after that, because
    // this component goes with its object.
    bool ReceiveAnimationEvent(std::string_view function) override {
        if (function != "DoCry" && function != "Blink") return false;
        Calls.push_back(std::string(function) + "@" + std::to_string(Time::FrameCount()));
        if (DestroyOnCry && function == "DoCry") DestroyImmediate(&GetGameObject());
        return true;
    }
    std::vector<std::string> Calls;
    // Makes the receiver destroy its own object, and the animator with it, from inside the event
    // call.
    bool DestroyOnCry = false;
};

// Event times are seconds from the clip's start and must lie within its length.
std::shared_ptr<AnimationClip> Clip(float length, bool loop, std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Set(length, loop, std::move(events));
    return clip;
}

// Idle (looping, blink at 0.5 s) -> Walk on the trigger "walk"; Walk -> Cry (one shot, cry at 0.25 s)
// when "couple" holds and "cry" is set; Cry -> Idle at its end (exit time 1).
std::shared_ptr<AnimatorController> FaceController() {
    auto c = std::make_shared<AnimatorController>();
    using P = AnimatorController::Parameter;
    // "*" matches whatever state is current. Cry -> Idle has no conditions and goes by exit time
    // alone; 1 means one full clip length. The two conditions of Walk -> Cry must hold together.
    c->Set({P{"walk", AnimatorParameterType::Trigger}, P{"cry", AnimatorParameterType::Trigger},
            P{"couple", AnimatorParameterType::Bool}},
           {{"Idle", Clip(1.0f, true, {{0.5f, "Blink"}}), 1},
            {"Walk", Clip(1.0f, true), 1},
            {"Cry", Clip(1.0f, false, {{0.25f, "DoCry"}}), 1}},
           {{"*", "Walk", {{"walk", AnimatorConditionMode::If, 0}}, false, 1},
            {"Walk",
             "Cry",
             {{"couple", AnimatorConditionMode::If, 0}, {"cry", AnimatorConditionMode::If, 0}},
             false,
             1},
            {"Cry", "Idle", {}, true, 1.0f}});
    return c;
}

// Members are built in this order, and it matters: the world must exist before an object is
// created, and the object before its components. The face sits on the animator's object so that it
// can receive its events.
struct AnimatorPlaybackTest : ::testing::Test {
    testsupport::TestWorld world;
    GameObject& go = GameObject::Create("npc");
    Animator& animator = go.AddComponent<Animator>();
    Face& face = go.AddComponent<Face>();
    // Setting the controller enters the default state at once, before any frame is stepped.
    void SetUp() override { animator.SetController(FaceController()); }
};

TEST_F(AnimatorPlaybackTest, TheDefaultStatePlaysAndATriggerIsConsumedByTheTransitionThatTakesIt) {
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("walk");
    world.StepFrames(1, 0.1);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_FALSE(animator.IsTriggerSet("walk"));
    // The trigger is consumed: an any-state transition never re-enters the state it is in.
    world.StepFrames(5, 0.1);
    // The frame that takes the transition already counts for the new state: 1 + 5 frames of 0.1 s
    // give 0.6. Entering Walk again would have set the time back.
    EXPECT_NEAR(animator.StateTime(), 0.6f, 1e-5f);
}

TEST_F(AnimatorPlaybackTest, AllConditionsMustHoldAndATriggerWaitsUntilTheyDo) {
    animator.SetTrigger("walk");
    world.StepFrames(1, 0.1);
    animator.SetTrigger("cry");
    // The trigger is set but "couple" is still false, so three frames pass without a transition
    // and without using the trigger up.
    world.StepFrames(3, 0.1);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_TRUE(animator.IsTriggerSet("cry"));  // kept until a transition takes it
    animator.SetBool("couple", true);
    world.StepFrames(1, 0.1);
    EXPECT_TRUE(animator.IsInState("Cry"));
    EXPECT_FALSE(animator.IsTriggerSet("cry"));
}

TEST_F(AnimatorPlaybackTest, EventsFireOncePerPassAtTheirTimeOnScaledTime) {
    world.StepFrames(25, 0.1);  // 2.5 s of a 1 s looping clip: blinks at 0.5, 1.5, 2.5 s
    EXPECT_EQ(face.Calls, (std::vector<std::string>{"Blink@5", "Blink@15", "Blink@25"}));
    Time::SetTimeScale(0);
    world.StepFrames(50, 0.1);
    EXPECT_EQ(face.Calls.size(), 3u);
    // The state time runs on across loops and is not wrapped to the clip: 2.5, not 0.5. With a
    // time scale of 0 the 50 frames add nothing to it.
    EXPECT_NEAR(animator.StateTime(), 2.5f, 1e-4f);
    Time::SetTimeScale(1);
    // One long frame spanning two passes fires both passes' events.
    animator.Play("Idle");
    face.Calls.clear();
    // Called directly, without a frame: moving from 0 to 2 s crosses the blink at 0.5 and at 1.5.
    animator.Advance(2.0f);
    EXPECT_EQ(face.Calls.size(), 2u);
}

TEST_F(AnimatorPlaybackTest, AOneShotClipFiresOnceAndItsExitTimeMovesOn) {
    animator.SetTrigger("walk");
    // A bool is not used up by a transition, so it can be set early and still hold when "cry"
    // comes.
    animator.SetBool("couple", true);
    world.StepFrames(1, 0.1);
    animator.SetTrigger("cry");
    world.StepFrames(1, 0.1);
    ASSERT_TRUE(animator.IsInState("Cry"));
    face.Calls.clear();
    // The state is already 0.1 s in, so these frames cross the cry at 0.25 s and the exit at 1 s.
    // Idle has then run for about 0.1 s at most, short of its blink at 0.5 s, and only one call is
    // recorded.
    world.StepFrames(10, 0.1);  // the clip ends at 1 s; its exit time then takes it to Idle
    ASSERT_EQ(face.Calls.size(), 1u);
    // Compares the name only, since six characters cut off the frame number.
    EXPECT_EQ(face.Calls[0].substr(0, 6), "DoCry@");
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorPlaybackTest, AnEventWithoutAReceiverIsLoggedAndAReceiverMayDestroyTheAnimator) {
    LogCapture capture;
    // The animator stays on the object and keeps playing, so its blink at 0.5 s finds nobody to
    // take it.
    DestroyImmediate(&face);
    world.StepFrames(5, 0.1);
    EXPECT_TRUE(capture.Contains("'npc' AnimationEvent 'Blink' has no receiver."));

    auto& other = GameObject::Create("crier");
    auto& a = other.AddComponent<Animator>();
    auto& f = other.AddComponent<Face>();
    f.DestroyOnCry = true;
    a.SetController(FaceController());
    // Enters the state directly, without going through Walk or setting any parameter.
    a.Play("Cry");
    // The reference to the animator dangles once the object is destroyed, but the handle can still
    // be asked.
    Handle<Animator> handle(&a);
    // The cry at 0.25 s falls in the third frame, which destroys the animator during its own
    // update. The last two frames check that the world runs on without it.
    world.StepFrames(5, 0.1);
    EXPECT_FALSE(handle);
}

TEST_F(AnimatorPlaybackTest, ADisabledAnimatorStandsStillAndForcedTriggersStillWork) {
    animator.SetEnabled(false);
    world.StepFrames(10, 0.1);
    // Ten frames would have added 1 s to an enabled animator.
    EXPECT_EQ(animator.StateTime(), 0.0f);
    animator.SetEnabled(true);
    animator.SetTrigger("cry");
    // Takes the trigger back before any frame could use it.
    animator.ResetTrigger("cry");
    animator.SetTrigger("walk");
    world.StepFrames(1, 0.1);
    EXPECT_TRUE(animator.IsInState("Walk"));
}

TEST_F(AnimatorPlaybackTest, AParameterOfAnotherKindIsRefused) {
    auto& a = GameObject::Create("x").AddComponent<Animator>();
    // The name is taken as a bool here, while the controller declares "walk" as a trigger.
    a.AddParameter("walk", AnimatorParameterType::Bool);
    EXPECT_THROW(a.SetController(FaceController()), ArgumentError);
    // The refusal comes before any state is entered, so the animator is left without a current
    // state.
    EXPECT_TRUE(a.CurrentStateName().empty());
}

TEST(AnimatorControllerTest, AnAuthoredControllerLoadsAndBadOnesNameTheirPlace) {
    testsupport::TestWorld world;
    // The loader picks a class by the type name in each file, so the types must be registered
    // before the folder is loaded.
    RegisterAnimationAssetTypes();
    testsupport::AssetFolder folder("animator-assets");
    folder.Write("blink.json", "AnimationClip", "blink",
                 R"({"length":1,"loop":true,"events":[{"time":0.5,"function":"Blink"}]})");
    // The clip is referred to by its asset name, not its file name. Walk has no clip, which is
    // allowed, and can still be entered.
    folder.Write("face.json", "AnimatorController", "face",
                 R"({"parameters":[{"name":"walk","type":"trigger"}],
                     "states":[{"name":"Idle","clip":"blink"},{"name":"Walk"}],
                     "transitions":[{"from":"*","to":"Walk","conditions":[{"parameter":"walk","mode":"if"}]},
                                    {"from":"Walk","to":"Idle","exitTime":0.5}]})");
    // The target "B" is not among the states.
    folder.Write("bad1.json", "AnimatorController", "bad1",
                 R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"B"}]})");
    // "if" asks whether a bool or trigger is set, so it does not fit a float.
    folder.Write("bad2.json", "AnimatorController", "bad2",
                 R"({"parameters":[{"name":"n","type":"float"}],"states":[{"name":"A"}],
                     "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"n","mode":"if"}]}]})");
    // The event at 2 s lies beyond the clip's length of 1 s.
    folder.Write("bad3.json", "AnimationClip", "bad3",
                 R"({"length":1,"events":[{"time":2,"function":"X"}]})");
    folder.Write(
        "bad4.json", "AnimatorController", "bad4",
        R"({"transitions":[{"from":"*","to":"A","conditions":[{"parameter":"n","mode":"sometimes"}]}]})");
    // An int is compared with the threshold as an int: 1e30 is none, and 2147483647.5 none either.
    folder.Write("bad5.json", "AnimatorController", "bad5",
                 R"({"parameters":[{"name":"count","type":"int"}],"states":[{"name":"A"}],
                     "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"count","mode":"equals",
                                                                        "threshold":1e30}]}]})");
    // The lowest 32-bit int is still in range, so the limit itself must be accepted as a
    // threshold.
    folder.Write("fine.json", "AnimatorController", "fine",
                 R"({"parameters":[{"name":"count","type":"int"}],"states":[{"name":"A"}],
                     "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"count","mode":"notEqual",
                                                                        "threshold":-2147483648}]}]})");
    LogCapture capture;
    // Eight files are written and five of them are bad, which is the count expected here. One bad
    // file does not keep the others from loading, as finding "face" below shows.
    EXPECT_EQ(AssetDatabase::LoadFolder(folder.Path()), 5);
    EXPECT_TRUE(capture.Contains("bad5.json"));
    EXPECT_TRUE(capture.Contains("out of the range of an int parameter"));
    EXPECT_TRUE(capture.Contains("bad1.json"));
    EXPECT_TRUE(capture.Contains("'B', which is no state"));
    EXPECT_TRUE(capture.Contains("does not fit the kind of 'n'"));
    EXPECT_TRUE(capture.Contains("outside its clip"));
    EXPECT_TRUE(capture.Contains("transitions[0].conditions[0]"));

    auto controller = AssetDatabase::Find<AnimatorController>("face");
    ASSERT_TRUE(controller);
    auto& a = GameObject::Create("m").AddComponent<Animator>();
    a.SetController(controller);
    // With no default named in the file, the first state listed is the one entered.
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetTrigger("walk");
    world.StepFrames(1, 0.1);
    EXPECT_TRUE(a.IsInState("Walk"));
}

}  // namespace
}  // namespace engine
