/*
 * Checks that an object's identity and the handles that name it stay correct through creation,
 * immediate teardown, deferred teardown and slot reuse. The tests share one pattern: create an
 * object, keep a handle to it, destroy it, then ask the handle what it still knows. A handle
 * answers two separate questions, whether it was ever given an object and whether that object
 * still lives. Access through a handle without a live object must throw instead of returning old
 * memory.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/Probe.h"

using namespace engine;
using enginetest::Probe;

namespace {

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

// Has two polymorphic bases, so its IDamageable part normally lies at another address than its
// Behaviour part. Handles to either base must still recognise the one object behind both.
class Target : public Behaviour, public IDamageable {
public:
    int Health() const override { return 7; }
};

class ObjectTest : public enginetest::EngineFixture {};

TEST_F(ObjectTest, InstanceIdsAreUniqueAndNeverReused) {
    std::unordered_set<std::int32_t> seen;
    for (int i = 0; i < 20; ++i) {
        GameObject& go = GameObject::Create("x");
        // insert().second is false for a duplicate. Twenty rounds with two ids each must give 40
        // different values, so game objects and transforms may not share an id either.
        EXPECT_TRUE(seen.insert(go.GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(go.GetTransform().GetInstanceID()).second);
        DestroyImmediate(&go);  // frees the slot; the id must still not come back
    }
}

TEST_F(ObjectTest, NameIsKeptAndCanChange) {
    GameObject& go = GameObject::Create("Ship");
    EXPECT_EQ(go.Name(), "Ship");
    go.SetName("Boat");
    EXPECT_EQ(go.Name(), "Boat");
}

TEST_F(ObjectTest, HandleReadsLiveObjectUntilTornDown) {
    GameObject& go = GameObject::Create("x");
    Probe& p = go.AddComponent<Probe>();
    Handle<GameObject> hg = &go;
    Handle<Probe> hp = p;
    EXPECT_TRUE(hg);
    EXPECT_EQ(hg.Get(), &go);
    EXPECT_EQ(&*hp, &p);
    EXPECT_EQ(hp->Tag(), "p");

    DestroyImmediate(&go);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hg.Get(), nullptr);
    // IsSet stays true after teardown because the handle still names something. The bool
    // conversion asks whether that object is alive.
    EXPECT_TRUE(hg.IsSet());
    EXPECT_THROW(hg->Name(), MissingReferenceError);
    EXPECT_THROW((void)*hp, MissingReferenceError);
}

TEST_F(ObjectTest, DeferredDestroyKeepsHandlesAliveUntilFlush) {
    GameObject& go = GameObject::Create("x");
    Handle<GameObject> h = &go;
    Destroy(&go);
    EXPECT_TRUE(go.IsDestroyRequested());
    EXPECT_TRUE(go.IsAlive());
    EXPECT_TRUE(h);
    // Destroy only marks the object, and the step carries the request out. After this line only
    // the handle is consulted, not the reference.
    world.Step(0.01);
    EXPECT_FALSE(h);
}

TEST_F(ObjectTest, StaleHandleNeverReachesTheObjectThatReusesItsSlot) {
    GameObject& first = GameObject::Create("first");
    Handle<GameObject> stale = &first;
    const std::uint32_t slot = stale.RawSlot();
    DestroyImmediate(&first);

    bool reused = false;
    // The new objects are left alive, so every round needs another slot. The test doesn't care
    // which of the eight gets the freed one.
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 8; ++i) {
        GameObject& go = GameObject::Create("next");
        fresh.emplace_back(&go);
        reused |= fresh.back().RawSlot() == slot;
    }
    ASSERT_TRUE(reused) << "the test needs the freed slot to be reused";
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    for (auto& h : fresh) {
        EXPECT_TRUE(h);
        EXPECT_FALSE(h == stale);
    }
    EXPECT_THROW(stale->Name(), MissingReferenceError);
}

TEST_F(ObjectTest, EmptyHandleReadsMissingAndThrowsOnAccess) {
    Handle<GameObject> h;
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsSet());
    EXPECT_TRUE(h == nullptr);
    EXPECT_THROW(h->Name(), MissingReferenceError);
    Handle<GameObject> fromNull = static_cast<GameObject*>(nullptr);
    EXPECT_TRUE(fromNull == h);
}

TEST_F(ObjectTest, HandlesCompareByObjectAndHash) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Handle<GameObject> ha = &a, ha2 = &a, hb = &b;
    EXPECT_TRUE(ha == ha2);
    EXPECT_FALSE(ha == hb);
    EXPECT_TRUE(ha == &a);
    EXPECT_FALSE(ha == &b);

    // Three initialisers leave two entries, because ha and ha2 name the same object and therefore
    // must hash alike as well as compare equal.
    std::unordered_set<Handle<GameObject>> set{ha, ha2, hb};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(Handle<GameObject>(&a)), 1u);
}

TEST_F(ObjectTest, HandleToBaseOrInterfaceKeepsIdentityAndGoesMissingTogether) {
    Target& t = GameObject::Create("t").AddComponent<Target>();
    Handle<Target> ht = &t;
    Handle<Behaviour> hb = ht;
    Handle<IDamageable> hi = static_cast<IDamageable*>(&t);
    EXPECT_TRUE(hb == ht);
    EXPECT_EQ(hb.Get(), static_cast<Behaviour*>(&t));
    EXPECT_EQ(hi->Health(), 7);

    DestroyImmediate(&t);
    Handle<Behaviour> convertedAfter = ht;  // converting a missing handle keeps what it named
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hi);
    EXPECT_FALSE(convertedAfter);
    EXPECT_TRUE(convertedAfter == ht);
    EXPECT_THROW(hi->Health(), MissingReferenceError);
}

TEST_F(ObjectTest, HandleMadeFromTornDownObjectIsEmpty) {
    GameObject& go = GameObject::Create("x");
    DestroyImmediate(&go);
    // The memory is kept until the end of the frame, so this is still a valid pointer.
    Handle<GameObject> h = &go;
    // A handle made too late records nothing, whereas one made before the teardown would still
    // report IsSet.
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsSet());
    EXPECT_FALSE(go.IsAlive());
    EXPECT_TRUE(go.IsDestroyRequested());
}

}  // namespace
