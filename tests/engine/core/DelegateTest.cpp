/*
 * Checks the delegates Action and Func: when two of them are equal, and what a call does when the
 * target is gone or was never set. Equality matters because Event finds the handler to remove by
 * comparing it with the one passed in. Bound components and shared pointers are not kept alive by
 * a delegate, and calling one whose target has died does nothing or returns a default value. The
 * fixture supplies a World for the game objects and resets the free-function counter.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A free function has no object to count in, so the count is global; SetUp resets it to keep the
// tests independent.
int gFreeCalls = 0;
void FreeA() {
    ++gFreeCalls;
}
void FreeB() {}
int Twice(int x) {
    return 2 * x;
}

// Value adds Hits to its argument, so its result shows that the call reached this very object:
// after one hit, Value(10) is 11.
class Counter : public Behaviour {
public:
    void Hit() { ++Hits; }
    void Other() {}
    int Value(int x) { return x + Hits; }
    int Hits = 0;
};

// Not a component, so it serves the shared pointer and BindUnsafe tests. Value returns 5 so that a
// real call can be told from the default 0 of a dead delegate.
struct Plain {
    void Hit() { ++Hits; }
    int Value() { return 5; }
    int Hits = 0;
};

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override { gFreeCalls = 0; }
    World world;
};

TEST_F(DelegateTest, SameMemberOfSameObjectIsEqual) {
    Counter& c = GameObject::Create("c").AddComponent<Counter>();
    EXPECT_TRUE(Action<>::Bind<&Counter::Hit>(&c) == Action<>::Bind<&Counter::Hit>(&c));
}

TEST_F(DelegateTest, DifferentObjectsOrMethodsAreUnequal) {
    Counter& a = GameObject::Create("a").AddComponent<Counter>();
    Counter& b = GameObject::Create("b").AddComponent<Counter>();
    EXPECT_FALSE(Action<>::Bind<&Counter::Hit>(&a) == Action<>::Bind<&Counter::Hit>(&b));
    EXPECT_FALSE(Action<>::Bind<&Counter::Hit>(&a) == Action<>::Bind<&Counter::Other>(&a));
}

TEST_F(DelegateTest, FreeFunctionsCompareByFunction) {
    // FreeA and &FreeA give the same function pointer, so both spellings make equal delegates.
    Action<> a(&FreeA), a2(FreeA), b(&FreeB);
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    a();
    a2();
    EXPECT_EQ(gFreeCalls, 2);
    EXPECT_EQ((Func<int, int>(&Twice)(21)), 42);
}

TEST_F(DelegateTest, LambdasAreUniqueButCopiesAreEqual) {
    int calls = 0;
    auto body = [&calls] { ++calls; };
    // Wrapping the same closure twice gives two identities; only copying the delegate keeps one.
    // Code that wants to unsubscribe a lambda must therefore hold on to the delegate. Captureless
    // lambdas follow the same rule, although they could convert to plain function pointers.
    Action<> first(body), second(body);
    Action<> copy = first;
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == copy);
    Action<> captureless1([] {}), captureless2([] {});
    EXPECT_FALSE(captureless1 == captureless2);
    copy();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelegateTest, BoundComponentDelegateDoesNothingOnceDestroyed) {
    Counter& c = GameObject::Create("c").AddComponent<Counter>();
    Handle<Counter> h = &c;
    Action<> hit = Action<>::Bind<&Counter::Hit>(&c);
    Func<int, int> value = Func<int, int>::Bind<&Counter::Value>(&c);
    hit();
    EXPECT_EQ(c.Hits, 1);
    EXPECT_EQ(value(10), 11);

    Destroy(&c);  // deferred: still reachable until the end of the frame
    hit();
    EXPECT_EQ(c.Hits, 2);
    EXPECT_TRUE(hit.IsTargetAlive());

    // The step runs the frame to its end, where the deferred destruction happens. From here on the
    // reference c dangles, so only the handle and the delegates may be used.
    world.Step(0.01);
    ASSERT_FALSE(h);
    EXPECT_FALSE(hit.IsTargetAlive());
    EXPECT_FALSE(value.IsTargetAlive());
    EXPECT_NO_THROW(hit());
    EXPECT_EQ(value(10), 0);
}

// The usual pattern: subscribe in OnEnable, unsubscribe with a freshly bound delegate in OnDisable.
TEST_F(DelegateTest, FreshlyBoundDelegateUnsubscribesDuringTearDown) {
    // Static because member functions of a local class cannot use the automatic variables of the
    // function around it.
    static Event<> ticks;
    struct Listener : Behaviour {
        void OnEnable() override { ticks.Add(Action<>::Bind<&Listener::Tick>(this)); }
        void OnDisable() override { ticks.Remove(Action<>::Bind<&Listener::Tick>(this)); }
        // Repeats the removal already made in OnDisable; removing a delegate that is not listed
        // has no effect.
        void OnDestroy() override { ticks.Remove(Action<>::Bind<&Listener::Tick>(this)); }
        void Tick() {}
    };
    GameObject& go = GameObject::Create("l");
    go.AddComponent<Listener>();
    go.AddComponent<Listener>();
    // Both components bind the same method but to different objects, so the event keeps them as
    // two handlers.
    EXPECT_EQ(ticks.Count(), 2u);
    go.SetActive(false);
    EXPECT_EQ(ticks.Count(), 0u);
    go.SetActive(true);
    // Tears the object down at once, with no step needed. A delegate bound during this teardown
    // must still equal the one stored earlier, or the count would not return to 0.
    DestroyImmediate(&go);
    EXPECT_EQ(ticks.Count(), 0u);
}

TEST_F(DelegateTest, SharedPointerTargetIsHeldWeakly) {
    auto p = std::make_shared<Plain>();
    Action<> hit = Action<>::Bind<&Plain::Hit>(p);
    Func<int> value = Func<int>::Bind<&Plain::Value>(p);
    EXPECT_TRUE(hit == Action<>::Bind<&Plain::Hit>(p));
    hit();
    EXPECT_EQ(p->Hits, 1);
    EXPECT_EQ(value(), 5);
    // Drops the last owner, which shows that the delegates held no share of their own.
    p.reset();
    EXPECT_FALSE(hit.IsTargetAlive());
    EXPECT_NO_THROW(hit());
    EXPECT_EQ(value(), 0);
}

TEST_F(DelegateTest, UnsafeBindingComparesByObjectAndMethod) {
    // Both objects hold equal contents, so the inequality below shows that identity is compared
    // and not value.
    Plain a, b;
    auto da = Action<>::BindUnsafe<&Plain::Hit>(&a);
    EXPECT_TRUE(da == Action<>::BindUnsafe<&Plain::Hit>(&a));
    EXPECT_FALSE(da == Action<>::BindUnsafe<&Plain::Hit>(&b));
    da();
    EXPECT_EQ(a.Hits, 1);
    EXPECT_TRUE(da.IsTargetAlive());
}

TEST_F(DelegateTest, EmptyDelegateDoesNothingAndReturnsDefault) {
    Action<int> empty;
    Func<int> none = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_NO_THROW(empty(3));
    EXPECT_EQ(none(), 0);
    // Binding a null object or a null function gives an empty delegate, not one that fails when it
    // is called.
    EXPECT_TRUE(Action<>::Bind<&Counter::Hit>(static_cast<Counter*>(nullptr)) == nullptr);
    EXPECT_TRUE(Action<>(static_cast<void (*)()>(nullptr)) == nullptr);
    EXPECT_FALSE(empty.IsTargetAlive());
}

TEST_F(DelegateTest, ExceptionsReachTheCaller) {
    // Silence is kept for empty delegates and dead targets; what a live target throws is not
    // swallowed.
    Action<> boom([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(boom(), std::runtime_error);
}

}  // namespace
