/*
 * Checks the static Obj helpers that switch, find and destroy objects, and the spawn and despawn
 * hooks they run on request. Test behaviours write each hook call to a global trace together with
 * the object's active flag, so an entry such as "a.spawn:on" shows both the order of calls and
 * whether the switch had happened yet. The tests for destroying a single object use a second
 * fixture, which adds the managers needed to recognise a pooled instance.
 */
#include "velmora/Core/Obj/Obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Obj/IObj.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

using velmora::Obj;

namespace {

// Global because the panels write to it from inside the hooks. It outlives each world, so the
// fixture clears it before a test.
std::vector<std::string> gTrace;

// Records each hook with whether its object was active at the time.
class Panel : public engine::Behaviour, public velmora::IObj {
public:
    explicit Panel(std::string tag = "panel") : _tag(std::move(tag)) {}
    void OnSpawn() override { Note("spawn"); }
    void OnDespawn() override { Note("despawn"); }

private:
    void Note(const char* what) {
        gTrace.push_back(_tag + "." + what + (GetGameObject().ActiveSelf() ? ":on" : ":off"));
    }
    std::string _tag;
};

// Has no hooks. Placed between two panels, it shows that such a component is passed over.
class Plain : public engine::Behaviour {};

// Destroys the last Panel on its own object in the middle of a spawn pass. The object must have a
// Panel, since back() on an empty list is undefined.
class Saboteur : public engine::Behaviour, public velmora::IObj {
public:
    void OnSpawn() override {
        engine::World::Require().DestroyImmediate(*GetGameObject().GetComponents<Panel>().back());
    }
    void OnDespawn() override {}
};

class ObjTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace.clear(); }
    engine::World world;
};

// Spawn hooks run after the object is switched on and despawn hooks before it is switched off, so
// both are traced with ":on". They run in the order the components were added, and the child's
// panel is left out.
TEST_F(ObjTest, EnableWithHooksCallsOnSpawnOnTheObjectsOwnHooksAfterActivating) {
    engine::GameObject& go = engine::GameObject::Create("go");
    go.AddComponent<Panel>("a");
    go.AddComponent<Plain>();
    go.AddComponent<Panel>("b");
    engine::GameObject::Create("child", &go).AddComponent<Panel>("child");
    go.SetActive(false);

    Obj::Enable(&go, true);
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.spawn:on", "b.spawn:on"}));

    gTrace.clear();
    Obj::Disable(&go, true);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a.despawn:on", "b.despawn:on"}));
}

// Two conditions must both hold for a hook to run: the caller asks for it, and the object's own
// flag really changes.
TEST_F(ObjTest, HooksRunOnlyWhenAskedAndOnlyWhenTheFlagChanges) {
    engine::GameObject& go = engine::GameObject::Create("go");
    go.AddComponent<Panel>();
    Obj::Enable(&go, true);  // already active
    EXPECT_TRUE(gTrace.empty());
    Obj::Disable(&go);
    EXPECT_FALSE(go.ActiveSelf());
    // The earlier call switched the object off without hooks. Asking for them now does not make up
    // for it, because nothing changes any more.
    Obj::Disable(&go, true);  // already inactive
    EXPECT_TRUE(gTrace.empty());
    Obj::SetActive(&go, true);
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(gTrace.empty());
    Obj::SetActive(&go, false, true);
    EXPECT_EQ(gTrace, std::vector<std::string>{"panel.despawn:on"});
}

// With the parent off the child is inactive in the scene, but its own flag is still on. Enable is
// therefore no change and Disable is one, which is why only the despawn hook is traced.
TEST_F(ObjTest, TheOwnActiveFlagDecidesNotTheHierarchy) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    engine::GameObject& child = engine::GameObject::Create("child", &parent);
    child.AddComponent<Panel>();
    parent.SetActive(false);
    Obj::Enable(&child, true);  // active itself, though not in hierarchy
    EXPECT_TRUE(gTrace.empty());
    Obj::Disable(&child, true);
    EXPECT_EQ(gTrace, std::vector<std::string>{"panel.despawn:on"});
    EXPECT_FALSE(child.ActiveSelf());
}

TEST_F(ObjTest, MissingObjectsAreIgnored) {
    engine::GameObject& gone = engine::GameObject::Create("gone");
    world.DestroyImmediate(gone);
    // Covers two kinds of missing object: a null pointer, and an object that has already been
    // destroyed.
    for (engine::GameObject* go : {static_cast<engine::GameObject*>(nullptr), &gone}) {
        EXPECT_NO_THROW(Obj::Enable(go, true));
        EXPECT_NO_THROW(Obj::Disable(go, true));
        EXPECT_NO_THROW(Obj::SetActive(go, true, true));
        EXPECT_NO_THROW(Obj::DestroySingle(go, true));
    }
}

// The saboteur is added first, so its hook runs before the panel's and destroys that panel. The
// pass must notice this and carry on without calling it.
TEST_F(ObjTest, AHookTornDownByAnEarlierHookIsSkipped) {
    engine::GameObject& go = engine::GameObject::Create("go");
    go.AddComponent<Saboteur>();
    go.AddComponent<Panel>();
    go.SetActive(false);
    Obj::Enable(&go, true);
    EXPECT_TRUE(gTrace.empty());
    EXPECT_TRUE(go.ActiveSelf());
}

// Finding nothing is an ordinary result and stays silent. An error is logged only by HasAny, and
// only when its second argument asks for it, so the log still has one entry at the end.
TEST_F(ObjTest, FindingByTypeRespectsInactiveObjectsAndOnlyHasAnyLogs) {
    engine::LogCapture log;
    EXPECT_EQ(Obj::GetSingle<Panel>(), nullptr);
    EXPECT_FALSE(Obj::HasAny<Panel>(true, false));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(Obj::HasAny<Panel>(true, true));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Error);
    EXPECT_EQ(log.Entries()[0].Text,
              "Obj type " + velmora::TypeName::Full<Panel>() + " isnt exist in scenes");
    EXPECT_NE(log.Entries()[0].Text.find("Panel"), std::string::npos);

    engine::GameObject& hidden = engine::GameObject::Create("hidden");
    Panel& panel = hidden.AddComponent<Panel>();
    hidden.SetActive(false);
    // Inactive objects are included by default; passing false limits the search to active ones.
    EXPECT_EQ(Obj::GetSingle<Panel>(), &panel);
    EXPECT_EQ(Obj::GetSingle<Panel>(false), nullptr);
    EXPECT_TRUE(Obj::HasAny<Panel>(true, true));
    EXPECT_FALSE(Obj::HasAny<Panel>(false, false));
    engine::GameObject::Create("shown").AddComponent<Panel>();
    EXPECT_EQ(Obj::Gets<Panel>(true).size(), 2u);
    EXPECT_EQ(Obj::Gets<Panel>(false).size(), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ObjTest, SingleOperationsSwitchAndDestroyTheOneObjectOfAType) {
    // With no panel in the world these calls do nothing, and the enabling one returns null.
    EXPECT_EQ(Obj::EnableSingle<Panel>(true), nullptr);
    EXPECT_NO_THROW(Obj::DisableSingle<Panel>(true));
    EXPECT_NO_THROW(Obj::DestroySingle<Panel>());

    engine::GameObject& go = engine::GameObject::Create("panel");
    Panel& panel = go.AddComponent<Panel>();
    go.SetActive(false);
    EXPECT_EQ(Obj::EnableSingle<Panel>(true), &panel);
    EXPECT_EQ(gTrace, std::vector<std::string>{"panel.spawn:on"});
    Obj::DisableSingle<Panel>();
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(gTrace.size(), 1u);

    // The handle turns false once the object is gone. Destruction is deferred, so a step is needed
    // before that can be checked.
    engine::Handle<engine::GameObject> handle = &go;
    Obj::DestroySingle<Panel>();  // inactive objects are found too
    world.Step(0.016);
    EXPECT_FALSE(handle);
}

class ObjDestroySingleTest : public ObjTest {
protected:
    void SetUp() override {
        ObjTest::SetUp();
        engine::GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
        engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    }
    // An object its pool would have registered.
    engine::GameObject& Pooled() {
        engine::GameObject& go = engine::GameObject::Create("pooled");
        auto& controller = go.AddComponent<velmora::ObjPolledInstanceController>();
        auto* cache = velmora::ComponentCacheManager::Ins.Get();
        // Registers the controller only if it is not in the cache yet, so this works whether or
        // not adding the component has already done it.
        if (!cache->Contain<velmora::ObjPolledInstanceController>(&go)) cache->Add(&go, &controller);
        return go;
    }
};

// A pooled instance is kept for reuse, so destroying it only switches it off, without hooks. The
// force argument overrides this and requests a real destroy, which the next step carries out.
TEST_F(ObjDestroySingleTest, APooledInstanceIsOnlyDeactivatedUnlessForced) {
    engine::GameObject& pooled = Pooled();
    pooled.AddComponent<Panel>();
    Obj::DestroySingle(&pooled);
    EXPECT_TRUE(pooled.IsAlive());
    EXPECT_FALSE(pooled.IsDestroyRequested());
    EXPECT_FALSE(pooled.ActiveSelf());
    EXPECT_TRUE(gTrace.empty());  // plain deactivation, no hooks

    engine::GameObject& forced = Pooled();
    engine::Handle<engine::GameObject> handle = &forced;
    Obj::DestroySingle(&forced, true);
    EXPECT_TRUE(forced.IsDestroyRequested());
    world.Step(0.016);
    EXPECT_FALSE(handle);
}

TEST_F(ObjDestroySingleTest, AnObjectThatIsNotPooledIsDestroyed) {
    engine::GameObject& plain = engine::GameObject::Create("plain");
    engine::Handle<engine::GameObject> handle = &plain;
    Obj::DestroySingle(&plain);
    EXPECT_TRUE(plain.IsDestroyRequested());
    world.Step(0.016);
    EXPECT_FALSE(handle);
}

// The object still carries its controller, yet it is destroyed once the cache manager is gone.
// What counts is the entry in the cache, not the component on the object.
TEST_F(ObjDestroySingleTest, WithoutACacheManagerNothingCountsAsPooled) {
    engine::GameObject& pooled = Pooled();
    world.DestroyImmediate(velmora::ComponentCacheManager::Ins->GetGameObject());
    Obj::DestroySingle(&pooled);
    EXPECT_TRUE(pooled.IsDestroyRequested());
}

}  // namespace
