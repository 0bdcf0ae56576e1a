/*
 * Checks which contact events reach which receivers, in what order and at what moment. Listeners
 * on the touching objects append to one shared log, so a single comparison covers both the events
 * and their order across objects. Most tests step the world until the first entry appears, then
 * act on the scene and step again to see the exits. Handlers may also destroy objects or throw
 * while events are being delivered, and the tests pin down who is still told afterwards.
 */
#include "engine/physics/ContactReceiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::FixedStep;

// Writes every contact it hears as "tag.Event:other" to a shared log, then runs React if set.
class Listener : public Behaviour, public ContactReceiver {
public:
    // The log is borrowed and not owned, and several listeners write to the same one.
    Listener(std::string tag, std::vector<std::string>* log) : _tag(std::move(tag)), _log(log) {}

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // The copy is taken before Note runs, so React already finds the new collision here, and
        // tests can read it after delivery has ended.
        LastCollision = c;
        Note("CollisionEnter", *c.OtherCollider);
    }
    void OnCollisionExit(const Collision& c) override {
        LastCollision = c;
        Note("CollisionExit", *c.OtherCollider);
    }

    std::function<void(Listener&, Collider& other)> React;
    Collision LastCollision;
    // Where the listener's own object stood at its last event, which shows whether delivery came
    // before or after the step moved it.
    Vector3 PositionAtCall;

private:
    void Note(const char* what, Collider& other) {
        PositionAtCall = GetTransform().Position();
        _log->push_back(_tag + "." + what + ":" + other.GetGameObject().Name());
        // React runs last, so the entry is already in the log if it throws or destroys an object.
        if (React) React(*this, other);
    }
    std::string _tag;
    std::vector<std::string>* _log;
};

// A character-like static capsule (no body) standing at the origin, and a projectile: a dynamic body
// with a trigger sphere, flying along +x at 5 m/s without gravity.
struct Scene {
    std::vector<std::string> Log;
    GameObject* Character = nullptr;
    Rigidbody* Projectile = nullptr;
    Listener* OnCharacter = nullptr;
    Listener* OnProjectile = nullptr;

    Scene() {
        // At height 1 the 2 unit tall capsule spans y from 0 to 2, and the projectile flies at its
        // middle. With radii 0.5 and 0.1 the two overlap while the projectile's x is between -0.6
        // and 0.6.
        Character = &physicstest::Make("character", {0, 1, 0});
        auto& capsule = Character->AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(2);
        OnCharacter = &Character->AddComponent<Listener>("c", &Log);

        Projectile = &physicstest::Ball({-2, 1, 0}, 0.1f, true);
        Projectile->GetGameObject().SetName("projectile");
        Projectile->SetUseGravity(false);
        Projectile->SetFreezeRotation(true);
        // A velocity change ignores mass, so the projectile moves 5 * 0.02 = 0.1 units in each
        // step.
        Projectile->AddForce({5, 0, 0}, ForceMode::VelocityChange);
        OnProjectile = &Projectile->GetGameObject().AddComponent<Listener>("p", &Log);
    }
};

TEST(ContactReceiverTest, TriggerWithStaticCapsuleEntersOnceAfterTheStepAndExitsWhenItLeaves) {
    testsupport::TestWorld world;
    Scene s;
    world.StepFrames(1, FixedStep);
    EXPECT_TRUE(s.Log.empty());

    std::size_t enteredAfter = 0;
    // Stepping one at a time gives the number of the step that brought the enter, from which the
    // expected position is worked out below.
    for (std::size_t step = 2; step <= 60 && s.Log.empty(); ++step) {
        world.StepFrames(1, FixedStep);
        enteredAfter = step;
    }
    ASSERT_EQ((std::vector<std::string>{"c.TriggerEnter:projectile", "p.TriggerEnter:character"}), s.Log);
    // Delivered after the step: the projectile already stands where that step put it, overlapping.
    EXPECT_NEAR(-2.0f + 0.1f * static_cast<float>(enteredAfter), s.OnProjectile->PositionAtCall.x, 1e-5f);
    // Overlap begins at x = -0.6, and the bound leaves one step of 0.1 as slack.
    EXPECT_GT(s.OnProjectile->PositionAtCall.x, -0.7f);

    s.Log.clear();
    // Five steps cover 0.5 units, which takes the projectile from about -0.6 to about -0.1, still
    // within the capsule.
    world.StepFrames(5, FixedStep);
    EXPECT_TRUE(s.Log.empty()) << "still inside: no second enter";

    // Twenty more steps cover 2 units and carry it well past the far edge at 0.6.
    world.StepFrames(20, FixedStep);
    EXPECT_EQ((std::vector<std::string>{"c.TriggerExit:projectile", "p.TriggerExit:character"}), s.Log);
    EXPECT_GT(s.Projectile->GetTransform().Position().x, 0.6f);
    world.StepFrames(20, FixedStep);
    EXPECT_EQ(2u, s.Log.size());
}

TEST(ContactReceiverTest, HandlerMayDestroyEitherObjectDuringDelivery) {
    struct Case {
        const char* Name;
        bool Immediate;
        bool Self;  // the projectile's handler destroys itself (else the character)
    };
    for (const Case& c :
         {Case{"destroy other", false, false}, Case{"destroy self", false, true},
          Case{"destroy other at once", true, false}, Case{"destroy self at once", true, true}}) {
        SCOPED_TRACE(c.Name);
        testsupport::TestWorld world;
        Scene s;
        // The character is first in pair order (made first), so its handler runs first: let it do it.
        s.OnCharacter->React = [&](Listener&, Collider& other) {
            // React is set on the character's listener, so Self removes the character, and
            // otherwise the projectile goes.
            GameObject& victim = c.Self ? *s.Character : other.GetGameObject();
            if (c.Immediate)
                DestroyImmediate(&victim);
            else
                Destroy(&victim);
        };
        ASSERT_TRUE(world.RunUntil([&] { return !s.Log.empty(); }, 2.0, FixedStep));
        if (c.Immediate) {
            // The destroyed side's receivers are never called once it is gone.
            EXPECT_EQ((std::vector<std::string>{"c.TriggerEnter:projectile"}), s.Log);
        } else {
            // Destroy leaves the object in place until delivery is over, so the second side still
            // hears its enter.
            EXPECT_EQ((std::vector<std::string>{"c.TriggerEnter:projectile", "p.TriggerEnter:character"}),
                      s.Log);
        }
        // The pair ends with the destroyed collider: nobody can be told about the other, and the
        // world goes on.
        world.StepFrames(30, FixedStep);
        // The counts have not grown since the enter: no exit is sent for a pair that ended by
        // destruction.
        EXPECT_EQ(c.Immediate ? 1u : 2u, s.Log.size());
        EXPECT_EQ(0u, PhysicsWorld::Get().ContactPairCount());
    }
}

TEST(ContactReceiverTest, FallingBallCollidesWithStaticBoxAndExitsWhenLifted) {
    testsupport::TestWorld world;
    std::vector<std::string> log;
    // The box is 1 unit high and centred at -0.5, so its top lies at y = 0 and a ball of radius
    // 0.5 comes to rest at y = 0.5.
    BoxCollider& floor = physicstest::Box({0, -0.5f, 0}, {10, 1, 10});
    floor.GetGameObject().SetName("floor");
    auto& onFloor = floor.GetGameObject().AddComponent<Listener>("f", &log);
    Rigidbody& ball = physicstest::Ball({0, 1, 0}, 0.5f);
    auto& onBall = ball.GetGameObject().AddComponent<Listener>("b", &log);
    ASSERT_TRUE(world.RunUntil([&] { return !log.empty(); }, 2.0, FixedStep));
    EXPECT_EQ((std::vector<std::string>{"f.CollisionEnter:ball", "b.CollisionEnter:floor"}), log);
    EXPECT_EQ(&floor, onBall.LastCollision.OtherCollider);
    // The floor has no Rigidbody, so the ball is given null for it, while the floor is given the
    // ball's body.
    EXPECT_EQ(nullptr, onBall.LastCollision.OtherRigidbody);
    EXPECT_EQ(&ball, onFloor.LastCollision.OtherRigidbody);
    EXPECT_NEAR(1.0f, onBall.LastCollision.Normal.y, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(-1.0f, onFloor.LastCollision.Normal.y, 1e-3f);
    EXPECT_GE(onBall.LastCollision.ContactCount, 1);

    world.StepFrames(50, FixedStep);
    EXPECT_EQ(2u, log.size()) << "resting contact stays one contact";
    EXPECT_NEAR(0.5f, ball.GetTransform().Position().y, 0.05f);

    // Placing the ball by hand far above the floor ends the contact. Two steps of falling from y =
    // 5 cannot bring it back.
    ball.GetTransform().SetPosition({0, 5, 0});
    world.StepFrames(2, FixedStep);
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("f.CollisionExit:ball", log[2]);
    EXPECT_EQ("b.CollisionExit:floor", log[3]);
    // An exit still names the other collider but carries no contact points.
    EXPECT_EQ(0, onBall.LastCollision.ContactCount);
}

// A body's child objects' colliders are part of it: a solid one moves and lands with the body
// instead of pushing it, and a trigger one never hears the body it belongs to, only others.
TEST(ContactReceiverTest, ChildCollidersBelongToTheirBody) {
    testsupport::TestWorld world;
    std::vector<std::string> log;
    physicstest::Box({0, -0.5f, 0}, {10, 1, 10}).GetGameObject().SetName("floor");
    // The post begins at z = 0.7. The hull reaches only 0.5 and falls past it, while the sensor's
    // radius of 0.8 touches it. With the crate at y = 1 the sensor's lowest point is 0.2 above the
    // floor, so the post is the only object it hears.
    physicstest::Box({0, 1, 1.2f}, {1, 1, 1}).GetGameObject().SetName("post");
    GameObject& crate = physicstest::Make("crate", {0, 3, 0});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    GameObject& hull = GameObject::Create("hull");
    hull.SetParent(&crate, false);
    hull.GetTransform().SetLocalPosition({0, -0.5f, 0});
    hull.AddComponent<BoxCollider>();
    GameObject& sensor = GameObject::Create("sensor");
    sensor.SetParent(&crate, false);
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.SetRadius(0.8f);
    sphere.SetIsTrigger(true);
    sensor.AddComponent<Listener>("s", &log);

    world.StepFrames(100, FixedStep);
    // The hull's underside lies 1 unit below the crate's origin, 0.5 from its offset and 0.5 from
    // half its height, so the crate comes to rest at y = 1.
    EXPECT_NEAR(1.0f, crate.GetTransform().Position().y, 0.05f) << "the hull stands on the floor";
    EXPECT_EQ(Vector3(0, -0.5f, 0), hull.GetTransform().LocalPosition());
    // The centre of mass is that of the hull alone. The trigger sphere at the crate's origin adds
    // no weight, or the centre would lie higher.
    EXPECT_EQ(Vector3(0, -0.5f, 0), body.CenterOfMass());
    EXPECT_EQ((std::vector<std::string>{"s.TriggerEnter:post"}), log);
    EXPECT_EQ(&body, hull.GetComponent<BoxCollider>()->AttachedRigidbody());
}

TEST(ContactReceiverTest, DisablingAColliderEndsItsContactsForBothSides) {
    testsupport::TestWorld world;
    Scene s;
    ASSERT_TRUE(world.RunUntil([&] { return !s.Log.empty(); }, 2.0, FixedStep));
    s.Log.clear();
    // Nothing moves apart here: switching the collider off is enough for both sides to hear an
    // exit in the next step.
    s.Character->GetComponent<CapsuleCollider>()->SetEnabled(false);
    world.StepFrames(1, FixedStep);
    EXPECT_EQ((std::vector<std::string>{"c.TriggerExit:projectile", "p.TriggerExit:character"}), s.Log);
}

TEST(ContactReceiverTest, ExitsComeBeforeEntersAndDisabledReceiversHearNothing) {
    testsupport::TestWorld world;
    std::vector<std::string> log;
    BoxCollider& left = physicstest::Box({-5, 0, 0}, {1, 1, 1});
    left.GetGameObject().SetName("left");
    BoxCollider& right = physicstest::Box({5, 0, 0}, {1, 1, 1});
    right.GetGameObject().SetName("right");
    GameObject& probe = physicstest::Make("probe", {-5, 0, 0});
    probe.AddComponent<SphereCollider>().SetIsTrigger(true);
    probe.AddComponent<Listener>("probe", &log);
    // It sits on the same object and writes to the same log, so any event that reached it would
    // break the exact comparisons below.
    auto& muted = probe.AddComponent<Listener>("muted", &log);
    muted.SetEnabled(false);
    world.StepFrames(1, FixedStep);
    EXPECT_EQ((std::vector<std::string>{"probe.TriggerEnter:left"}), log);

    // A static trigger moved by hand from one box to the other in one go.
    log.clear();
    probe.GetTransform().SetPosition({5, 0, 0});
    world.StepFrames(1, FixedStep);
    // Both changes fall in the same step, and the exit from the old box is reported before the
    // enter into the new one.
    EXPECT_EQ((std::vector<std::string>{"probe.TriggerExit:left", "probe.TriggerEnter:right"}), log);
}

TEST(ContactReceiverTest, FailingHandlerIsLoggedAndOthersStillHear) {
    testsupport::TestWorld world;
    Scene s;
    // The character's handler runs first, so its exception comes before the projectile has been
    // told.
    s.OnCharacter->React = [](Listener&, Collider&) { throw std::runtime_error("handler failed"); };
    LogCapture capture;
    // Waiting for two entries proves that delivery went on after the exception.
    ASSERT_TRUE(world.RunUntil([&] { return s.Log.size() == 2; }, 2.0, FixedStep));
    EXPECT_EQ("p.TriggerEnter:character", s.Log[1]);
    EXPECT_EQ(1u, capture.Count(LogKind::Exception));
}

}  // namespace
}  // namespace engine
