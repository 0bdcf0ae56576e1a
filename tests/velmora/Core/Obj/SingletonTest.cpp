/*
 * Pins down which Counted becomes the singleton when instances are authored, made on demand,
 * duplicated, inactive or on their way out. An instance that is set up appends itself to the
 * static SetUps list, so a test reads from it both who was chosen and how often setup ran. The
 * fixture gives each test its own world and an emptied list, while world.Step ends a frame, the
 * point at which requested destructions take effect. Objects must therefore be checked through
 * handles once a Step may have removed them.
 */
#include "velmora/Core/Obj/Singleton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

class Counted : public velmora::Singleton<Counted> {
public:
    static inline std::vector<Counted*> SetUps;

protected:
    // Appends without checking for repeats, so a second setup of the same instance shows up as a
    // list one entry too long.
    void OnCreateSingleton() override { SetUps.push_back(this); }
};

class SingletonTest : public ::testing::Test {
protected:
    // SetUps is static and outlives each test's world, so without this it would still hold
    // pointers from an earlier test.
    void SetUp() override { Counted::SetUps.clear(); }
    // Counts root objects only; a match adds 1 and a mismatch adds 0, because the comparison is a
    // bool.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto* root : world.RootObjects()) n += root->Name() == name;
        return n;
    }
    engine::World world;
};

TEST_F(SingletonTest, InsWithNoInstanceCreatesANamedObjectAndSetsItUpOnce) {
    Counted* first = Counted::Ins();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "__Counted (Singleton)");
    EXPECT_EQ(Counted::SetUps, std::vector<Counted*>{first});
    EXPECT_EQ(Counted::Ins(), first);
    world.Step(0.016);
    EXPECT_EQ(Counted::Ins(), first);
    EXPECT_EQ(Counted::SetUps.size(), 1u);
}

TEST_F(SingletonTest, InsTakesTheAuthoredInstanceWithoutSettingItUpAgain) {
    Counted& authored = engine::GameObject::Create("authored").AddComponent<Counted>();
    // Setup has already run here, before the first Ins call, so Ins below has to return the stored
    // instance and leave the list alone.
    EXPECT_EQ(Counted::SetUps, std::vector<Counted*>{&authored});
    EXPECT_EQ(Counted::Ins(), &authored);
    EXPECT_EQ(Counted::SetUps.size(), 1u);
    EXPECT_EQ(CountNamed("__Counted (Singleton)"), 0);
}

TEST_F(SingletonTest, AFurtherInstanceDestroysItsOwnObjectAtCreation) {
    Counted& first = engine::GameObject::Create("first").AddComponent<Counted>();
    engine::GameObject& second = engine::GameObject::Create("second");
    second.AddComponent<Counted>();
    // Taken before the Step because the reference dangles once the object is gone, while the
    // handle then reads as false.
    engine::Handle<engine::GameObject> secondHandle = &second;
    world.Step(0.016);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Counted::Ins(), &first);
    EXPECT_EQ(Counted::SetUps, std::vector<Counted*>{&first});
}

TEST_F(SingletonTest, TheInstanceCreatedFirstWinsEvenWhenAnotherIsFoundFirst) {
    // The kept object is created (and woken) first, but finds list the active scene's objects before
    // the kept ones: storing "the first found" would keep both instances alive.
    engine::Handle<Counted> kept, scene;
    bool sceneIsFoundFirst = false;
    world.RegisterScene(0, "scene", [&] {
        engine::GameObject& k = engine::GameObject::Create("kept");
        kept = &k.AddComponent<Counted>();
        engine::DontDestroyOnLoad(k);
        scene = &engine::GameObject::Create("scene").AddComponent<Counted>();
        // The order is recorded inside the build, while both instances still exist; the ASSERT
        // below stops the test if the find order no longer creates the conflict.
        sceneIsFoundFirst = engine::FindObjectsOfType<Counted>().front() == scene.Get();
    });
    world.LoadScene(0);
    ASSERT_TRUE(sceneIsFoundFirst);
    world.Step(0.016);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(scene);
    EXPECT_EQ(Counted::Ins(), kept.Get());
    EXPECT_EQ(Counted::SetUps, std::vector<Counted*>{kept.Get()});
}

TEST_F(SingletonTest, InsFoundDuringASceneBuildIsSetUpOnceWhenItsAwakeFollows) {
    Counted* found = nullptr;
    world.RegisterScene(0, "scene", [&] {
        engine::GameObject::Create("authored").AddComponent<Counted>();
        found = Counted::Ins();  // Awake of the authored instance has not run yet
    });
    world.LoadScene(0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetGameObject().Name(), "authored");
    // One entry proves that setup through Ins and the later Awake do not both run it.
    EXPECT_EQ(Counted::SetUps, std::vector<Counted*>{found});
    EXPECT_EQ(Counted::Ins(), found);
}

TEST_F(SingletonTest, InactiveInstancesAreNotTakenAndALostInstanceIsReplaced) {
    engine::GameObject& parked = engine::GameObject::Create("parked");
    // Deactivated before the component is added, so that the Counted does not wake and store
    // itself.
    parked.SetActive(false);
    parked.AddComponent<Counted>();
    Counted* created = Counted::Ins();
    EXPECT_EQ(created->GetGameObject().Name(), "__Counted (Singleton)");

    engine::Destroy(&created->GetGameObject());
    EXPECT_EQ(Counted::Ins(), created);  // still live until the end of the frame
    world.Step(0.016);
    parked.SetActive(true);  // wakes with nothing stored: it stores itself
    EXPECT_EQ(Counted::Ins(), parked.GetComponent<Counted>());
    // One setup for the created instance and one for the parked instance when it woke.
    EXPECT_EQ(Counted::SetUps.size(), 2u);
}

TEST_F(SingletonTest, AnInstanceWaitingToBeDestroyedIsNotTaken) {
    Counted& stored = engine::GameObject::Create("stored").AddComponent<Counted>();
    engine::GameObject::Create("duplicate").AddComponent<Counted>();  // destroys itself at the frame's end
    // The stored instance goes at once while the duplicate lives on until the frame ends, so Ins
    // must pass over a live but doomed candidate.
    world.DestroyImmediate(stored.GetGameObject());
    Counted* next = Counted::Ins();
    EXPECT_EQ(next->GetGameObject().Name(), "__Counted (Singleton)");
    world.Step(0.016);
    EXPECT_EQ(Counted::Ins(), next);
    EXPECT_EQ(CountNamed("duplicate"), 0);
}

TEST(SingletonAcrossWorlds, EachWorldGetsItsOwnInstanceWithoutAReset) {
    Counted::SetUps.clear();
    {
        engine::World world;
        Counted::Ins();
    }
    engine::World world;
    Counted* second = Counted::Ins();
    ASSERT_NE(second, nullptr);
    // The first entry belongs to the world that has ended, so it is counted but not dereferenced.
    EXPECT_EQ(Counted::SetUps.size(), 2u);
    EXPECT_EQ(Counted::SetUps.back(), second);
}

}  // namespace
