/*
 * Drives AbPool<Gem> through creation, hand-out, release and destruction, one frame at a time. A
 * released instance takes two steps home: the first Step puts it at the back of polledList, the
 * next moves it under the holder. ReturnToPool lists it at once, and Get takes from the front or
 * builds a new instance from the template's recipe. Many tests act between those steps, where an
 * instance may be reused, doomed or orphaned. The fixture creates the component cache and the
 * scheduler before any pool.
 */
#include "velmora/Core/Pool/AbPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Obj/Obj.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

namespace velmora {
namespace {

using engine::GameObject;
using engine::Handle;

class Gem : public engine::Behaviour {};

class AbPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject::Create("ComponentMapManager").AddComponent<ComponentCacheManager>();
        GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
        // Each built instance has one Gem and exactly one child, so a ChildCount of 1 tells a
        // clean build from a copy that picked up extra children.
        _gemTemplate = engine::Template::Make("gem", [](GameObject& root) {
            root.AddComponent<Gem>();
            GameObject::Create("sparkle", &root);
        });
    }

    // Returns the Gem of a live object built from the template. The pool traces that object back
    // to its recipe, so an object assembled by hand would not do.
    Gem& MakePrefab() { return *engine::Instantiate(_gemTemplate).GetComponent<Gem>(); }
    void Step() { world.Step(0.1); }

    // A pool that has no list yet counts as holding nothing, which lets tests ask before the pool
    // is created.
    static std::size_t CountInList(const AbPool<Gem>& pool, Gem* gem) {
        if (!pool.polledList) return 0;
        return static_cast<std::size_t>(
            std::count(pool.polledList->begin(), pool.polledList->end(), Handle<Gem>(gem)));
    }
    static std::size_t ListSize(const AbPool<Gem>& pool) {
        return pool.polledList ? pool.polledList->size() : 0;
    }
    // Needs a pool whose holder is set, as the handle is dereferenced without a check.
    static GameObject& HolderOf(const AbPool<Gem>& pool) { return pool.holder->GetGameObject(); }

    // The pools are locals of the test bodies, so they are gone before this world is torn down.
    engine::World world;
    std::shared_ptr<const engine::Template> _gemTemplate;
};

TEST_F(AbPoolTest, GetOnAPoolNeverCreatedMakesItsHolderAndAnActiveInstanceInTheSameCall) {
    AbPool<Gem> pool;
    // This only stores the settings; neither the holder nor any instance exists until CreatePool
    // or the first Get.
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    EXPECT_FALSE(pool.isCreated());

    // The instance comes out active although false is passed: the flag matters for idle instances,
    // not for one built in this call.
    Gem* gem = pool.Get(false);
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->GetGameObject().ActiveSelf());
    ASSERT_TRUE(pool.isCreated());
    EXPECT_TRUE(pool.isCreatedHolder);
    EXPECT_EQ(HolderOf(pool).Name(), "gems_pool_holder");
    EXPECT_EQ(HolderOf(pool).SceneHandle(), -1);  // kept across scene loads
    EXPECT_EQ(gem->GetGameObject().Parent(), &HolderOf(pool));
    // The new instance went straight to the caller and did not pass through the free list.
    EXPECT_EQ(ListSize(pool), 0u);
    EXPECT_TRUE(ComponentCacheManager::Ins->Contain<ObjPolledInstanceController>(&gem->GetGameObject()));

    AbPool<Gem> unnamed;
    // No name and no InitPoolData call, so the holder's name falls back on the default.
    unnamed.Prefab = &MakePrefab();
    unnamed.Get(true);
    EXPECT_EQ(HolderOf(unnamed).Name(), "defaultname_pool_holder");
}

TEST_F(AbPoolTest, InstancesAreBuiltFromTheTemplatesRecipeNotCopiedFromTheTemplateObject) {
    // The audio pools park their instances under the template object itself.
    Gem& prefab = MakePrefab();
    AbPool<Gem> pool;
    // The holder is the template object itself, so each new instance becomes another child of the
    // object the pool builds from.
    pool.InitPoolData("gems", &prefab, 2, &prefab.GetTransform());
    pool.CreatePool();
    Gem* third = pool.Get(true);

    GameObject& templateObject = prefab.GetGameObject();
    // One sparkle, two instances from CreatePool and one from Get make four. Copying the live
    // object would have given the third instance those earlier ones as children too, instead of
    // just its sparkle.
    ASSERT_EQ(templateObject.ChildCount(), 4u);  // its own child and three instances
    for (GameObject* instance :
         {&templateObject.Child(1), &templateObject.Child(2), &third->GetGameObject()}) {
        EXPECT_EQ(instance->ChildCount(), 1u);
        EXPECT_EQ(instance->Child(0).Name(), "sparkle");
        EXPECT_NE(instance->GetComponent<Gem>(), nullptr);
        EXPECT_NE(instance->GetComponent<ObjPolledInstanceController>(), nullptr);
    }
}

TEST_F(AbPoolTest, AMissingTemplateOrOneNoRecipeBuiltIsRefused) {
    AbPool<Gem> none;
    none.Name = "empty";
    EXPECT_THROW(none.Get(true), engine::InvalidOperationError);

    GameObject& handMade = GameObject::Create("hand_made");
    AbPool<Gem> unbuilt;
    // The Gem is there, but its object came from Create and not from a template, so the pool has
    // no recipe to build from.
    unbuilt.Prefab = &handMade.AddComponent<Gem>();
    EXPECT_THROW(unbuilt.Get(true), engine::InvalidOperationError);

    AbPool<Gem> gone;
    Gem& prefab = MakePrefab();
    gone.Prefab = &prefab;
    // The prefab was valid when assigned and is gone by the first Get, so the check has to be made
    // at the time of use.
    world.DestroyImmediate(prefab.GetGameObject());
    EXPECT_THROW(gone.Get(true), engine::InvalidOperationError);
}

TEST_F(AbPoolTest, CreatedInstancesEnterTheFreeListOneFrameLater) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 3, {});
    pool.CreatePool();
    ASSERT_EQ(HolderOf(pool).ChildCount(), 3u);
    std::vector<Gem*> made;
    // Collected in child order, which is the order of creation; the free list is expected to
    // follow the same order.
    for (GameObject* child : HolderOf(pool).Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        made.push_back(child->GetComponent<Gem>());
    }
    EXPECT_EQ(ListSize(pool), 0u);

    // In the same frame the free list is still empty, so Get makes a fourth instance.
    Gem* extra = pool.Get(true);
    EXPECT_EQ(std::find(made.begin(), made.end(), extra), made.end());
    EXPECT_EQ(HolderOf(pool).ChildCount(), 4u);

    Step();
    ASSERT_EQ(ListSize(pool), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ((*pool.polledList)[i].Get(), made[i]);
    // The front of the list goes out first, so the extra instance made meanwhile does not disturb
    // the order.
    EXPECT_EQ(pool.Get(true), made[0]);
}

TEST_F(AbPoolTest, GetEnablesAnIdleInstanceOnlyWhenAsked) {
    // Each round has its own pool with one idle instance, so the second Get does not depend on
    // what the first did.
    for (bool autoEnabled : {true, false}) {
        AbPool<Gem> pool;
        pool.InitPoolData("gems", &MakePrefab(), 1, {});
        pool.CreatePool();
        Step();
        Gem* gem = pool.Get(autoEnabled);
        EXPECT_EQ(gem->GetGameObject().ActiveSelf(), autoEnabled) << "autoEnabled " << autoEnabled;
        EXPECT_EQ(ListSize(pool), 0u);
    }
}

TEST_F(AbPoolTest, AReleasedInstanceComesBackAtTheEndOfTheListAndUnderTheHolderAFrameLater) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* a = pool.Get(true);
    Gem* b = pool.Get(true);
    GameObject& user = GameObject::Create("user");
    user.GetTransform().SetPosition({5, 0, 0});
    for (Gem* g : {a, b}) {
        // With the user at x = 5 and a local position of (1, 2, 3), the world position is (6, 2,
        // 3).
        g->GetGameObject().SetParent(&user, false);
        g->GetTransform().SetLocalPosition({1, 2, 3});
    }

    // b is released before a, the reverse of the order in which they were handed out, so the list
    // order below can only come from the releases.
    b->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(ListSize(pool), 0u);
    Step();
    ASSERT_EQ(ListSize(pool), 2u);
    EXPECT_EQ((*pool.polledList)[0].Get(), b);  // in the order their returns ran
    EXPECT_EQ((*pool.polledList)[1].Get(), a);
    // Listed as idle but still under its user: the move to the holder waits for another frame.
    EXPECT_EQ(a->GetGameObject().Parent(), &user);

    Step();
    for (Gem* g : {a, b}) {
        EXPECT_EQ(g->GetGameObject().Parent(), &HolderOf(pool));
        // The move keeps the world position: x is still 6, whereas keeping the local position
        // would have changed it.
        const engine::Vector3 p = g->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.x, 6);
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_FLOAT_EQ(p.z, 3);
    }
    EXPECT_EQ(pool.Get(true), b);  // longest idle first
}

TEST_F(AbPoolTest, AnInstanceTakenAgainBeforeItIsMovedStaysWhereItsUserPutIt) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool.Get(true);
    GameObject& user = GameObject::Create("user");
    gem->GetGameObject().SetParent(&user);
    gem->GetGameObject().SetActive(false);
    Step();
    // Taken between the two steps, when the move to the holder is still pending. That move must
    // lapse, or the next Step would pull the instance away from its user.
    ASSERT_EQ(pool.Get(true), gem);
    Step();
    EXPECT_EQ(gem->GetGameObject().Parent(), &user);
    EXPECT_TRUE(gem->GetGameObject().ActiveSelf());
}

TEST_F(AbPoolTest, AnInstanceActivatedAgainBeforeItsReturnIsStillInUse) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool.Get(true);
    GameObject& go = gem->GetGameObject();

    go.SetActive(false);
    go.SetActive(true);
    // The return started by the release finds the instance active again and gives up; the second
    // Step covers the later move as well.
    Step();
    Step();
    EXPECT_EQ(CountInList(pool, gem), 0u);
    EXPECT_TRUE(go.ActiveSelf());

    // Released twice before the return runs: it comes back once.
    go.SetActive(false);
    go.SetActive(true);
    go.SetActive(false);
    // Two releases may have left two returns waiting, yet the list gains a single entry.
    Step();
    Step();
    EXPECT_EQ(CountInList(pool, gem), 1u);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(AbPoolTest, TheFreeListNeverHoldsAnInstanceTwiceNorHandsBackOneInUse) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool.Get(true);

    // Taking an active instance back deactivates it without a second return.
    pool.ReturnToPool(gem);
    // The instance is already listed, so this call changes nothing.
    pool.ReturnToPool(gem);
    EXPECT_FALSE(gem->GetGameObject().ActiveSelf());
    EXPECT_EQ(CountInList(pool, gem), 1u);
    // Gives a return triggered by the deactivation in ReturnToPool the chance to run; it must not
    // add a second entry.
    Step();
    EXPECT_EQ(CountInList(pool, gem), 1u);

    // Handed out inactive: a return started by an earlier release must not reclaim it.
    gem->GetGameObject().SetActive(true);
    gem->GetGameObject().SetActive(false);
    // Get(false) leaves the instance inactive while it is in use. Being inactive therefore does
    // not prove that an instance is idle, and a late return has to consult more than the active
    // flag.
    ASSERT_EQ(pool.Get(false), gem);
    Step();
    Step();
    EXPECT_EQ(CountInList(pool, gem), 0u);
}

TEST_F(AbPoolTest, InstancesUnderAnInactiveHolderStillReachTheFreeList) {
    GameObject& holder = GameObject::Create("closed_box");
    // The instances are now inactive through their parent as well, so reaching the free list and
    // the cache must not depend on their becoming active first.
    holder.SetActive(false);
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 2, &holder.GetTransform());
    pool.CreatePool();
    Step();
    EXPECT_EQ(ListSize(pool), 2u);
    for (GameObject* child : holder.Children())
        EXPECT_TRUE(ComponentCacheManager::Ins->Contain<ObjPolledInstanceController>(child));
}

TEST_F(AbPoolTest, DestroySingleReleasesAPooledInstanceAndForceDestroyRemovesItForGood) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* kept = pool.Get(true);
    Gem* doomed = pool.Get(true);
    Handle<GameObject> doomedObject = &doomed->GetGameObject();
    // Counted with both instances present, so the difference at the end is the one key of the
    // destroyed object.
    const std::size_t knownBefore = ComponentCacheManager::Ins->KnownObjectCount();

    // Without the force flag a pooled object is only deactivated, which starts the normal return;
    // with true it is destroyed despite its pool.
    Obj::DestroySingle(&kept->GetGameObject());
    Obj::DestroySingle(&doomed->GetGameObject(), true);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_FALSE(kept->GetGameObject().ActiveSelf());
    Step();
    EXPECT_FALSE(doomedObject);
    EXPECT_EQ(CountInList(pool, kept), 1u);
    EXPECT_EQ(ListSize(pool), 1u);
    Step();  // the cache drops keys left without entries
    EXPECT_EQ(ComponentCacheManager::Ins->KnownObjectCount(), knownBefore - 1);
}

TEST_F(AbPoolTest, AnInstanceDestroyedInUseIsNotReturned) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool.Get(true);
    GameObject& scene = GameObject::Create("level");
    // Placed under an object that is about to go, as when a level ends with pooled effects still
    // attached.
    gem->GetGameObject().SetParent(&scene);
    engine::Destroy(&scene);
    // Two Steps cover both the listing and the later move, so a return started by the teardown
    // would have shown itself by now.
    Step();
    Step();
    EXPECT_EQ(ListSize(pool), 0u);
    EXPECT_NE(pool.Get(true), nullptr);  // a fresh one
}

TEST_F(AbPoolTest, AnIdleInstanceAwaitingDestructionIsNeverHandedOut) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 1, {});
    pool.CreatePool();
    Step();
    Gem* idle = (*pool.polledList)[0].Get();
    // The object stays live until the frame ends, so its handle in the list still resolves. Get
    // has to look for the pending destruction too.
    engine::Destroy(&idle->GetGameObject());
    Gem* given = pool.Get(true);
    EXPECT_NE(given, idle);
    // The doomed entry was dropped from the list, not merely passed over.
    EXPECT_EQ(ListSize(pool), 0u);
}

TEST_F(AbPoolTest, AnIdleInstanceStillUnderADoomedUserIsNeverHandedOut) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool.Get(true);
    GameObject& user = GameObject::Create("character");
    gem->GetGameObject().SetParent(&user);
    gem->GetGameObject().SetActive(false);
    Step();
    ASSERT_EQ(CountInList(pool, gem), 1u);  // back in the list, not yet under the holder
    // The destruction is requested for the parent, not for the gem. Checking the gem's own object
    // alone would miss it, and the instance handed out would vanish at the end of the frame.
    engine::Destroy(&user);
    Gem* given = pool.Get(true);
    EXPECT_NE(given, gem);
    // The replacement is built under the holder, out of reach of the doomed user, and so survives
    // the Step below.
    EXPECT_EQ(given->GetGameObject().Parent(), &HolderOf(pool));
    EXPECT_EQ(ListSize(pool), 0u);
    Step();
    EXPECT_TRUE(given->IsAlive());
}

TEST_F(AbPoolTest, AnInstanceTornDownWhileIdleFurtherBackIsDroppedWhenItReachesTheFront) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 3, {});
    pool.CreatePool();
    Step();
    ASSERT_EQ(ListSize(pool), 3u);
    Gem* first = (*pool.polledList)[0].Get();
    Gem* third = (*pool.polledList)[2].Get();
    // The entry in the middle now holds a dead handle while its neighbours are intact.
    world.DestroyImmediate((*pool.polledList)[1]->GetGameObject());
    EXPECT_EQ(pool.Get(true), first);
    // This call meets the dead entry, discards it and goes on to the third, so two calls empty a
    // list of three.
    EXPECT_EQ(pool.Get(true), third);
    EXPECT_EQ(ListSize(pool), 0u);
}

// The free list keeps each idle instance's controller; one torn down while idle (alone, or its
// object's pooled component alone) is forgotten before its memory goes, and the take that reaches
// it later reads the instance afresh.
TEST_F(AbPoolTest, AControllerOrPooledComponentTornDownWhileIdleIsNeverReadThroughTheFreeList) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 4, {});
    pool.CreatePool();
    Step();
    ASSERT_EQ(ListSize(pool), 4u);
    Gem* a = (*pool.polledList)[0].Get();
    Gem* b = (*pool.polledList)[1].Get();
    Gem* c = (*pool.polledList)[2].Get();
    Gem* d = (*pool.polledList)[3].Get();
    world.Destroy(*b->GetComponent<ObjPolledInstanceController>());  // b stays, without its controller
    world.Destroy(*c);                                               // c's object stays, without its gem
    Step();  // both are torn down and their memory released
    EXPECT_EQ(pool.Get(true), a);
    EXPECT_EQ(pool.Get(true), b);  // still idle and usable, found without a controller
    // One call drops the entry for c and returns d, which leaves the list empty.
    EXPECT_EQ(pool.Get(true), d);  // c has no gem to hand out
    EXPECT_EQ(ListSize(pool), 0u);
    // Even without a controller, b must stop counting as listed once it is handed out, and must be
    // accepted when it is returned.
    EXPECT_FALSE(pool.Contains(b));
    pool.ReturnToPool(b);
    EXPECT_TRUE(pool.Contains(b));
    EXPECT_EQ(CountInList(pool, b), 1u);
}

// A pool that goes while its instances live clears their marks, so a pool made later (perhaps at
// the same address) does not take them for its own idle instances.
TEST_F(AbPoolTest, APoolGoneBeforeItsIdleInstancesLeavesThemUnmarked) {
    Gem& prefab = MakePrefab();
    std::vector<Handle<Gem>> idle;
    {
        AbPool<Gem> first;
        first.InitPoolData("gems", &prefab, 2, {});
        first.CreatePool();
        Step();
        ASSERT_EQ(ListSize(first), 2u);
        // The handles are copied because the list they come from ends with the pool at the close
        // of this block.
        for (const auto& e : *first.polledList) idle.emplace_back(e);
    }
    AbPool<Gem> second;
    second.InitPoolData("gems", &prefab, 0, {});
    second.CreatePool();
    for (const auto& h : idle) {
        ASSERT_TRUE(h);
        EXPECT_FALSE(second.Contains(h));
        // Would be ignored as a repeat if the mark left by the first pool still stood.
        second.ReturnToPool(h.Get());
        EXPECT_TRUE(second.Contains(h));
    }
    EXPECT_EQ(second.Get(true), idle[0].Get());
    world.DestroyImmediate(idle[1]->GetGameObject());  // forgotten by the pool that marks it now
    // The entry of the destroyed instance stays in the list as a dead handle, so ListSize counts
    // entries and not usable instances.
    EXPECT_EQ(ListSize(second), 1u);
    // The only entry is dead, so Get discards it and builds a new instance.
    Gem* made = second.Get(true);
    EXPECT_NE(made, nullptr);
    EXPECT_NE(made, idle[0].Get());
}

// Creating the pool again starts a new free list: the instances the old one listed are not taken
// for idle ones, can be returned again, and outlive the pool without reaching back into it.
TEST_F(AbPoolTest, CreatingThePoolAgainLeavesTheOldListsInstancesUnmarked) {
    Handle<Gem> old;
    {
        AbPool<Gem> pool;
        pool.InitPoolData("gems", &MakePrefab(), 1, {});
        pool.CreatePool();
        Step();
        ASSERT_EQ(ListSize(pool), 1u);
        // Kept outside the block so that the instance can be followed after the pool has ended.
        old = (*pool.polledList)[0];
        pool.CreatePool();
        EXPECT_EQ(ListSize(pool), 0u);  // its new instance only joins a frame later
        EXPECT_FALSE(pool.Contains(old));
        // Returning it by hand lists and marks it again, this time in the new list.
        pool.ReturnToPool(old.Get());
        EXPECT_TRUE(pool.Contains(old));
        // Replaces the list while old is in it, so old belongs to no list when the pool ends.
        pool.CreatePool();
    }
    ASSERT_TRUE(old);
    // The teardown happens after the pool is gone, so a leftover link from the instance to its
    // pool would be followed into freed memory.
    world.DestroyImmediate(old->GetGameObject());
    Step();
    EXPECT_FALSE(old);
}

TEST_F(AbPoolTest, AnInstanceHandedOutAndReturnedAgainIsListedOnceAtTheBack) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 3, {});
    pool.CreatePool();
    Step();
    Gem* a = pool.Get(true);
    // Taking a left two entries, so it goes in at index 2, behind the two that have been idle
    // longer; the repeated call does not move or duplicate it.
    pool.ReturnToPool(a);
    pool.ReturnToPool(a);
    ASSERT_EQ(ListSize(pool), 3u);
    EXPECT_EQ(CountInList(pool, a), 1u);
    EXPECT_EQ((*pool.polledList)[2].Get(), a);
    EXPECT_TRUE(pool.Contains(a));
    Gem* b = pool.Get(true);
    EXPECT_FALSE(pool.Contains(b));
    EXPECT_NE(b, a);
}

TEST_F(AbPoolTest, AnInstanceWithoutAControllerIsStillListedOnce) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 0, {});
    // This Gem was not built by the pool and has no ObjPolledInstanceController, so the check for
    // duplicates has to work without one.
    Gem& stray = GameObject::Create("stray").AddComponent<Gem>();
    pool.ReturnToPool(&stray);
    pool.ReturnToPool(&stray);
    EXPECT_EQ(CountInList(pool, &stray), 1u);
    EXPECT_FALSE(stray.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pool.Contains(&stray));
}

TEST_F(AbPoolTest, DistroyPoolDestroysTheIdleInstancesAndItsHolderButNotThoseInUse) {
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 2, {});
    pool.CreatePool();
    Step();
    Gem* inUse = pool.Get(true);
    GameObject& user = GameObject::Create("user");
    // Moved out from under the holder, which is destroyed with whatever is still beneath it.
    inUse->GetGameObject().SetParent(&user);
    Handle<GameObject> idle = &(*pool.polledList)[0]->GetGameObject();
    Handle<GameObject> oldHolder = &HolderOf(pool);

    // The idle object and the old holder are only marked for destruction here; both exist until
    // the Step below.
    pool.DistroyPool();
    EXPECT_EQ(ListSize(pool), 0u);
    EXPECT_FALSE(pool.isCreated());
    EXPECT_FALSE(pool.isCreatedHolder);
    // Asked again in the same frame: never one of the instances about to go.
    Gem* fresh = pool.Get(true);
    EXPECT_NE(&fresh->GetGameObject(), idle.Get());
    // Get had to make a second holder, because an instance placed under the old one would have
    // been destroyed with it.
    EXPECT_NE(&HolderOf(pool), oldHolder.Get());
    Step();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(oldHolder);
    ASSERT_TRUE(inUse->IsAlive());
    EXPECT_TRUE(inUse->GetGameObject().ActiveSelf());

    // Released later, the instance in use comes back to the pool and under its new holder.
    inUse->GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(CountInList(pool, inUse), 1u);
    // The second Step performs the move, and it goes to the holder of the moment, not to the one
    // the instance was built under.
    Step();
    EXPECT_EQ(inUse->GetGameObject().Parent(), &HolderOf(pool));
}

TEST_F(AbPoolTest, DistroyPoolKeepsAHolderTheOwnerGave) {
    GameObject& given = GameObject::Create("given_holder");
    AbPool<Gem> pool;
    // A holder passed in belongs to the caller: the pool clears out its idle instances but leaves
    // the object itself.
    pool.InitPoolData("gems", &MakePrefab(), 1, &given.GetTransform());
    pool.CreatePool();
    Step();
    pool.DistroyPool();
    Step();
    EXPECT_TRUE(given.IsAlive());
    EXPECT_EQ(given.ChildCount(), 0u);
    // The holder is still there, so the pool goes on counting as created, unlike a pool that made
    // its own holder.
    EXPECT_TRUE(pool.isCreated());
}

TEST_F(AbPoolTest, WhileTheApplicationQuitsNothingIsReturnedAndTheDestroyDoesNothing) {
    engine::LogCapture log;  // the App has no data store here
    // App is needed for the quitting state; it is created before SendQuit so that it can receive
    // the signal.
    GameObject::Create("App").AddComponent<App>();
    AbPool<Gem> pool;
    pool.InitPoolData("gems", &MakePrefab(), 1, {});
    pool.CreatePool();
    Step();
    Gem* gem = pool.Get(true);
    world.SendQuit();
    ASSERT_TRUE(App::IsQuiting());

    gem->GetGameObject().SetActive(false);
    Step();
    Step();
    // While quitting, a release by deactivation starts no return, so the instance is inactive but
    // unlisted.
    EXPECT_EQ(CountInList(pool, gem), 0u);

    // A direct return still works while quitting. It gives the list the one entry that DistroyPool
    // is then shown to leave in place.
    pool.ReturnToPool(gem);
    Handle<GameObject> idle = &gem->GetGameObject();
    pool.DistroyPool();
    Step();
    EXPECT_TRUE(idle);
    EXPECT_EQ(ListSize(pool), 1u);
    EXPECT_TRUE(pool.isCreated());
}

TEST_F(AbPoolTest, AReleasedInstanceWhosePoolIsGoneIsDestroyed) {
    // Held by pointer so that the pool can end before its instances and before the world.
    auto pool = std::make_unique<AbPool<Gem>>();
    pool->InitPoolData("gems", &MakePrefab(), 0, {});
    Gem* gem = pool->Get(true);
    GameObject& user = GameObject::Create("user");
    gem->GetGameObject().SetParent(&user);
    // Taken early because the object is expected to be destroyed, after which gem could no longer
    // be used.
    Handle<GameObject> object = &gem->GetGameObject();
    // The first instance is in use, so this Get builds a second one and returns it at once.
    pool->ReturnToPool(pool->Get(true));  // a hand-back to the holder pending as the pool goes
    pool.reset();

    // With no pool to go back to, a released instance would stay inactive under its user for good;
    // it is destroyed instead.
    object->SetActive(false);
    Step();
    Step();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace velmora
