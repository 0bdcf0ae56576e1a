/*
 * Drives the component cache, which maps a game object and a component type to one registered
 * component, inside a small world that is stepped by hand. Add, Remove and the lookups take effect
 * at once, while the keys of objects with no entries left are dropped later, during World::Step.
 * KnownObjectCount makes that delay visible, so the tests count before and after a step. The
 * current manager is reached through the static Ins, which a newer manager takes over.
 */
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using velmora::ComponentCacheManager;

namespace {

// Two empty types, enough to show that entries on the same object are kept apart by type.
class Marker : public engine::Behaviour {};
class Other : public engine::Behaviour {};

class ComponentCacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is a fixture member and so is built before SetUp runs; the manager's game
        // object is created in it. The fixture keeps only a plain pointer and does not own the
        // manager.
        ComponentCacheManager::CreateAtStartup();
        cache = ComponentCacheManager::Ins.Get();
    }
    engine::World world;
    ComponentCacheManager* cache = nullptr;
};

TEST_F(ComponentCacheManagerTest, StartUpMakesOneKeptManager) {
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetGameObject().Name(), "ComponentMapManager");
    EXPECT_EQ(cache->GetGameObject().SceneHandle(), -1);
    // A second start-up call must not add another manager, which would replace the first and lose
    // its entries.
    ComponentCacheManager::CreateAtStartup();
    EXPECT_EQ(engine::FindObjectsOfType<ComponentCacheManager>().size(), 1u);
}

TEST_F(ComponentCacheManagerTest, EntriesAreStoredPerObjectAndType) {
    engine::GameObject& a = engine::GameObject::Create("a");
    engine::GameObject& b = engine::GameObject::Create("b");
    Marker& marker = a.AddComponent<Marker>();
    cache->Add(&a, &marker);

    EXPECT_TRUE(cache->Contain<Marker>(&a));
    EXPECT_FALSE(cache->Contain<Other>(&a));
    EXPECT_FALSE(cache->Contain<Marker>(&b));
    EXPECT_EQ(cache->Get<Marker>(&a), &marker);
    // The id overload finds the same entry, so callers that hold only the id of the object's
    // transform can look it up too.
    EXPECT_EQ(cache->Get<Marker>(a.GetTransform().GetInstanceID()), &marker);
    Marker* out = nullptr;
    EXPECT_TRUE(cache->TryGet(&a, out));
    EXPECT_EQ(out, &marker);
    // out still holds the marker from the successful call, so this also shows that a miss
    // overwrites it with null.
    EXPECT_FALSE(cache->TryGet(&b, out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(ComponentCacheManagerTest, ADuplicateTypeIsRefusedAndChangesNothing) {
    engine::GameObject& a = engine::GameObject::Create("a");
    Marker& first = a.AddComponent<Marker>();
    // The engine lets one object carry two components of the same type, but the cache has room for
    // one per type.
    Marker& second = a.AddComponent<Marker>();
    cache->Add(&a, &first);
    EXPECT_THROW(cache->Add(&a, &second), engine::ArgumentError);
    EXPECT_EQ(cache->Get<Marker>(&a), &first);
    // Once the registered component is gone its type is free again.
    world.DestroyImmediate(first);
    EXPECT_FALSE(cache->Contain<Marker>(&a));
    cache->Add(&a, &second);
    EXPECT_EQ(cache->Get<Marker>(&a), &second);
}

TEST_F(ComponentCacheManagerTest, GetOfWhatIsNotRegisteredFails) {
    engine::GameObject& a = engine::GameObject::Create("a");
    EXPECT_THROW(cache->Get<Marker>(&a), engine::KeyNotFoundError);
    cache->Add(&a, &a.AddComponent<Marker>());
    EXPECT_THROW(cache->Get<Other>(&a), engine::KeyNotFoundError);
    // Null is treated differently by the two lookups: Get throws, as it has no component to
    // return, while Contain simply answers false.
    EXPECT_THROW(cache->Get<Marker>(nullptr), engine::ArgumentNullError);
    EXPECT_FALSE(cache->Contain<Marker>(nullptr));
}

TEST_F(ComponentCacheManagerTest, RemoveOfAnythingUnknownDoesNothing) {
    engine::GameObject& known = engine::GameObject::Create("known");
    engine::GameObject& unknown = engine::GameObject::Create("unknown");
    Marker& marker = known.AddComponent<Marker>();
    cache->Add(&known, &marker);
    EXPECT_NO_THROW(cache->Remove(&unknown, &marker));
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_NO_THROW(cache->Remove<Other>(&known, nullptr));
    EXPECT_NO_THROW(cache->Remove<Marker>(nullptr, nullptr));
    EXPECT_TRUE(cache->Contain<Marker>(&known));
    cache->Remove(&known, &marker);
    EXPECT_FALSE(cache->Contain<Marker>(&known));
}

TEST_F(ComponentCacheManagerTest, AnEmptiedObjectsKeyIsGoneByTheEndOfTheNextFrame) {
    engine::GameObject& a = engine::GameObject::Create("a");
    engine::GameObject& b = engine::GameObject::Create("b");
    Marker& marker = a.AddComponent<Marker>();
    cache->Add(&a, &marker);
    cache->Add(&b, &b.AddComponent<Marker>());
    world.Step(0.016);
    EXPECT_EQ(cache->KnownObjectCount(), 2u);
    cache->Remove(&a, &marker);
    // Remove empties the entry at once, but the object's key stays counted until the next step.
    EXPECT_EQ(cache->KnownObjectCount(), 2u);
    world.Step(0.016);
    EXPECT_EQ(cache->KnownObjectCount(), 1u);
    // An object torn down without removing its entries goes the same way.
    world.DestroyImmediate(b);
    world.Step(0.016);
    EXPECT_EQ(cache->KnownObjectCount(), 0u);
}

TEST_F(ComponentCacheManagerTest, ManyEmptiedKeysGoInOneFrameAndARefilledOneStays) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& go = engine::GameObject::Create("o");
        cache->Add(&go, &go.AddComponent<Marker>());
        objects.push_back(&go);
    }
    world.Step(0.016);
    // This empties all 500 keys before a single step. Object 7 is then filled again, so the purge
    // has to look at a key's present state and not just at the fact that it was once emptied; 499
    // keys go and one stays.
    for (engine::GameObject* go : objects) cache->Remove(go, go->GetComponent<Marker>());
    cache->Remove(objects[0], objects[0]->GetComponent<Marker>());  // emptied already: no-op
    cache->Add(objects[7], &objects[7]->AddComponent<Other>());     // refilled before the purge
    world.Step(0.016);
    EXPECT_EQ(cache->KnownObjectCount(), 1u);
    EXPECT_TRUE(cache->Contain<Other>(objects[7]));
    cache->Add(objects[3], objects[3]->GetComponent<Marker>());  // known again after its purge
    EXPECT_EQ(cache->Get<Marker>(objects[3]), objects[3]->GetComponent<Marker>());
    // The two keys are object 7, which survived the purge, and object 3, added again after it.
    EXPECT_EQ(cache->KnownObjectCount(), 2u);
}

TEST_F(ComponentCacheManagerTest, ObjectsTornDownWithoutRemoveGoWithinTheCheckRounds) {
    // Three full rounds and five more, so the check has to run over several frames and end in a
    // partial round.
    const std::size_t count = 3 * ComponentCacheManager::CheckedPerFrame + 5;
    std::vector<engine::GameObject*> doomed;
    engine::GameObject& kept = engine::GameObject::Create("kept");
    cache->Add(&kept, &kept.AddComponent<Marker>());
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& go = engine::GameObject::Create("o");
        cache->Add(&go, &go.AddComponent<Marker>());
        doomed.push_back(&go);
    }
    // Remove is not called here, so the cache is left to find the dead objects through its
    // per-frame checks.
    for (engine::GameObject* go : doomed) world.DestroyImmediate(*go);
    // Rounded-up division over all keys, the 1 being the kept object. If 10 keys were checked per
    // frame, count would be 35 and the rounds (36 + 9) / 10 = 4; plain division would give 3 and
    // leave keys unchecked.
    const std::size_t rounds =
        (count + 1 + ComponentCacheManager::CheckedPerFrame - 1) / ComponentCacheManager::CheckedPerFrame;
    for (std::size_t i = 0; i < rounds; ++i) world.Step(0.016);
    EXPECT_EQ(cache->KnownObjectCount(), 1u);
    EXPECT_TRUE(cache->Contain<Marker>(&kept));
}

TEST_F(ComponentCacheManagerTest, ANewerManagerReplacesTheOlderAndTearDownAgainstItIsSafe) {
    engine::GameObject& pooled = engine::GameObject::Create("pooled");
    Marker& marker = pooled.AddComponent<Marker>();
    cache->Add(&pooled, &marker);
    // A handle is used because the older manager is destroyed below: it then tests false, where
    // the raw pointer would dangle.
    engine::Handle<ComponentCacheManager> older = cache;

    ComponentCacheManager& newer = engine::GameObject::Create("newer").AddComponent<ComponentCacheManager>();
    EXPECT_EQ(ComponentCacheManager::Ins.Get(), &newer);
    world.Step(0.016);
    EXPECT_FALSE(older);
    EXPECT_FALSE(newer.Contain<Marker>(&pooled));  // the older registrations went with it
    // The newer manager has no entry for this object, so a component that unregisters late, after
    // the swap, causes no error.
    EXPECT_NO_THROW(ComponentCacheManager::Ins->Remove(&pooled, &marker));
}

}  // namespace
