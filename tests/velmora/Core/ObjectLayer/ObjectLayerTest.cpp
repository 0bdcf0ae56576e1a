/*
 * Covers the layer markers UILayer and ScenObjectLayer and the ObjectLayer calls that switch or
 * destroy every object of one marker type. UILayer is tested first on its own, for the canvas it
 * finds and the settings it applies when it wakes or is enabled. The switching tests then read
 * ActiveSelf, the object's own flag, and the hook counter. Destruction goes through DestroySingle,
 * so a pooled object is released where a plain one is destroyed.
 */
#include "velmora/Core/ObjectLayer/ObjectLayer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/ComponentMap/ComponentCacheManager.h"
#include "velmora/Core/Obj/IObj.h"
#include "velmora/Core/ObjectLayer/UILayer.h"
#include "velmora/Core/Pool/ObjPolledInstanceController.h"

using velmora::ObjectLayer;
using velmora::ScenObjectLayer;
using velmora::UILayer;

namespace {

// Shared by all Hooked instances and reset for each test; it must stay 0 for as long as layers are
// switched by activation alone.
int gHooks = 0;

class Hooked : public engine::Behaviour, public velmora::IObj {
public:
    void OnSpawn() override { ++gHooks; }
    void OnDespawn() override { ++gHooks; }
};

class ObjectLayerTest : public ::testing::Test {
protected:
    void SetUp() override { gHooks = 0; }
    // A canvas object as a template builds it: the marker's fields are set before it wakes.
    engine::GameObject& MakeCanvas(const char* name, bool gameplay = true, float planeDistance = 1) {
        engine::GameObject& go = engine::GameObject::Create(name);
        // AddComponent on an active object would wake UILayer before its two setters run, and it
        // would apply a plane distance not yet set.
        go.SetActive(false);
        go.AddComponent<engine::Canvas>();
        UILayer& layer = go.AddComponent<UILayer>();
        layer.SetIsGameplayCanvas(gameplay);
        layer.SetPlaneDistance(planeDistance);
        go.AddComponent<Hooked>();
        go.SetActive(true);
        return go;
    }
    engine::World world;
};

TEST_F(ObjectLayerTest, UILayerTakesItsCanvasAndSetsItsPlaneDistance) {
    engine::GameObject& go = MakeCanvas("ui", true, 2.5f);
    UILayer* layer = go.GetComponent<UILayer>();
    ASSERT_EQ(layer->Canvas(), go.GetComponent<engine::Canvas>());
    EXPECT_FLOAT_EQ(layer->Canvas()->PlaneDistance(), 2.5f);
    EXPECT_FLOAT_EQ(MakeCanvas("default").GetComponent<UILayer>()->Canvas()->PlaneDistance(), 1.0f);
}

TEST_F(ObjectLayerTest, UILayerReEnablesItsCanvasWhenEnabled) {
    engine::GameObject& go = MakeCanvas("ui");
    engine::Canvas* canvas = go.GetComponent<engine::Canvas>();
    // With the canvas off, toggling the object runs UILayer's enable step again, which has to
    // switch the canvas back on.
    canvas->SetEnabled(false);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(canvas->IsEnabled());
}

TEST_F(ObjectLayerTest, UILayerWithoutACanvasDoesNothing) {
    engine::GameObject& go = engine::GameObject::Create("bare");
    // Added to an active object without a canvas, so waking, disabling and enabling must all cope
    // with a null Canvas.
    UILayer& layer = go.AddComponent<UILayer>();
    EXPECT_EQ(layer.Canvas(), nullptr);
    EXPECT_NO_THROW(go.SetActive(false));
    EXPECT_NO_THROW(go.SetActive(true));
}

TEST_F(ObjectLayerTest, DisablelayersSwitchesOffGameplayCanvasesOnlyAndWithoutHooks) {
    engine::GameObject& gameplay = MakeCanvas("gameplay");
    engine::GameObject& overlay = MakeCanvas("overlay", false);
    engine::GameObject& hidden = MakeCanvas("hidden");
    // Hidden beforehand to show that EnableLayers does not remember who was active: it switches
    // this one on as well.
    hidden.SetActive(false);
    engine::GameObject& scene = engine::GameObject::Create("scene");
    // A marker of another type, which a call made for UILayer must leave alone.
    scene.AddComponent<ScenObjectLayer>();

    ObjectLayer::Disablelayers<UILayer>();
    EXPECT_FALSE(gameplay.ActiveSelf());
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(scene.ActiveSelf());
    EXPECT_EQ(gHooks, 0);

    ObjectLayer::EnableLayers<UILayer>();  // inactive ones included
    EXPECT_TRUE(gameplay.ActiveSelf());
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_EQ(gHooks, 0);
}

TEST_F(ObjectLayerTest, NestedMarkersAreAllSwitchedByOneCall) {
    engine::GameObject& outer = engine::GameObject::Create("outer");
    outer.AddComponent<ScenObjectLayer>();
    engine::GameObject& inner = engine::GameObject::Create("inner", &outer);
    inner.AddComponent<ScenObjectLayer>();
    // Switching outer off also makes inner inactive in the hierarchy. Both own flags must still
    // end up false, so inner may not be skipped because its parent went first.
    ObjectLayer::Disablelayers<ScenObjectLayer>();
    EXPECT_FALSE(outer.ActiveSelf());
    EXPECT_FALSE(inner.ActiveSelf());
    // Here inner starts out under an inactive parent, and must be found all the same.
    ObjectLayer::EnableLayers<ScenObjectLayer>();
    EXPECT_TRUE(outer.ActiveSelf());
    EXPECT_TRUE(inner.ActiveSelf());
}

TEST_F(ObjectLayerTest, DestroyLayerHandsEachJoinedObjectToDestroySingle) {
    // DestroySingle tells pooled objects from plain ones, and the pool's deferred work needs a
    // scheduler, so both managers are created before the objects.
    engine::GameObject::Create("ScheduleManager").AddComponent<ScheduleManager>();
    engine::GameObject::Create("ComponentMapManager").AddComponent<velmora::ComponentCacheManager>();
    engine::GameObject& shown = engine::GameObject::Create("shown");
    shown.AddComponent<ScenObjectLayer>();
    engine::GameObject& hidden = engine::GameObject::Create("hidden");
    hidden.AddComponent<ScenObjectLayer>();
    hidden.SetActive(false);
    engine::GameObject& pooled = engine::GameObject::Create("pooled");
    pooled.AddComponent<ScenObjectLayer>();
    auto& controller = pooled.AddComponent<velmora::ObjPolledInstanceController>();
    auto* cache = velmora::ComponentCacheManager::Ins.Get();
    // Adds the controller only if the cache does not list it yet, which avoids a second entry for
    // the same object.
    if (!cache->Contain<velmora::ObjPolledInstanceController>(&pooled)) cache->Add(&pooled, &controller);

    // With false, inactive objects are left out: hidden is untouched, shown is destroyed and
    // pooled is merely deactivated.
    ObjectLayer::DestroyLayer<ScenObjectLayer>(false);
    EXPECT_TRUE(shown.IsDestroyRequested());
    EXPECT_FALSE(hidden.IsDestroyRequested());
    EXPECT_FALSE(pooled.IsDestroyRequested());
    EXPECT_FALSE(pooled.ActiveSelf());

    // The default argument includes inactive objects, so hidden is now reached.
    ObjectLayer::DestroyLayer<ScenObjectLayer>();
    EXPECT_TRUE(hidden.IsDestroyRequested());
}

}  // namespace
