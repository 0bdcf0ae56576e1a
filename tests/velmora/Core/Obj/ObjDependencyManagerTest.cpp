/*
 * Checks the manager that watches objects and runs a callback once when a watched object is
 * switched off or destroyed. An entry joins an object, a callback and a mode, and is shared
 * between the caller and the manager's list. The manager examines the list during a world step, so
 * the tests change an object, step, and then read the collected tags and the list. An entry whose
 * condition is met leaves the list whether its callback succeeds, fails or is null.
 */
#include "velmora/Core/Obj/ObjDependencyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using velmora::ObjDependencyData;
using velmora::ObjDependencyManager;
using velmora::ObjDependencyType;

namespace {

class ObjDependencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObjDependencyManager::CreateAtStartup();
        manager = ObjDependencyManager::Ins.Get();
    }
    // Returns the shared entry because the manager knows entries by pointer, and a test needs that
    // pointer to find or remove its own. The tag is captured by value, since the callback runs
    // long after this call has returned.
    std::shared_ptr<ObjDependencyData> Watch(engine::GameObject* go, ObjDependencyType mode,
                                             std::string tag) {
        auto data = std::make_shared<ObjDependencyData>(
            go, engine::Action<>([this, tag] { cleared.push_back(tag); }), mode);
        manager->Add(data);
        return data;
    }
    engine::World world;
    ObjDependencyManager* manager = nullptr;
    std::vector<std::string> cleared;
};

TEST_F(ObjDependencyManagerTest, StartUpMakesOneKeptManager) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().Name(), "ObjDependencyManager");
    EXPECT_EQ(manager->GetGameObject().SceneHandle(), -1);
    // A second start-up call finds the manager in place and adds no other.
    ObjDependencyManager::CreateAtStartup();
    EXPECT_EQ(engine::FindObjectsOfType<ObjDependencyManager>().size(), 1u);
}

// EnableDisable reacts when the object is no longer active in the hierarchy or is destroyed;
// AwakeDestroy reacts to destruction alone. The "parent off" rows leave the object's own flag on,
// so they show that the hierarchy counts.
TEST_F(ObjDependencyManagerTest, EachModeIsClearedByWhatItWatchesFor) {
    struct Case {
        ObjDependencyType Mode;
        const char* Change;
        bool Cleared;
    };
    const Case cases[] = {
        {ObjDependencyType::EnableDisable, "none", false},
        {ObjDependencyType::EnableDisable, "self off", true},
        {ObjDependencyType::EnableDisable, "parent off", true},
        {ObjDependencyType::EnableDisable, "destroy", true},
        {ObjDependencyType::AwakeDestroy, "self off", false},
        {ObjDependencyType::AwakeDestroy, "parent off", false},
        {ObjDependencyType::AwakeDestroy, "destroy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Change) +
                     (c.Mode == ObjDependencyType::AwakeDestroy ? " awake" : " enable"));
        cleared.clear();
        engine::GameObject& parent = engine::GameObject::Create("parent");
        engine::GameObject& go = engine::GameObject::Create("go", &parent);
        auto data = Watch(&go, c.Mode, "x");
        const std::string change = c.Change;
        if (change == "self off") go.SetActive(false);
        if (change == "parent off") parent.SetActive(false);
        if (change == "destroy") engine::Destroy(&go);
        world.Step(0.016);  // a deferred destroy lands at the end of this frame
        world.Step(0.016);
        EXPECT_EQ(cleared.size(), c.Cleared ? 1u : 0u);
        const auto& list = manager->ObjDependencyDatas();
        // The entry must be gone exactly when it was cleared, so one comparison covers both
        // outcomes.
        EXPECT_EQ(std::find(list.begin(), list.end(), data) != list.end(), !c.Cleared);
        world.Step(0.016);
        EXPECT_EQ(cleared.size(), c.Cleared ? 1u : 0u);  // cleared once only
        // Takes out an entry that was not cleared. If it stayed, destroying the parent below would
        // set it off during the next case and add an extra "x" there. For an entry already cleared
        // the call changes nothing.
        manager->Remove(data);
        world.DestroyImmediate(parent);
    }
}

TEST_F(ObjDependencyManagerTest, AddingTheSameEntryTwiceListsItOnce) {
    engine::GameObject& go = engine::GameObject::Create("go");
    auto data = Watch(&go, ObjDependencyType::EnableDisable, "x");
    manager->Add(data);
    EXPECT_EQ(manager->ObjDependencyDatas().size(), 1u);
    // This entry has the same object and mode but is a separate allocation, so removing it leaves
    // the list as it was.
    manager->Remove(std::make_shared<ObjDependencyData>(&go, nullptr, ObjDependencyType::EnableDisable));
    EXPECT_EQ(manager->ObjDependencyDatas().size(), 1u);
    manager->Remove(data);
    EXPECT_TRUE(manager->ObjDependencyDatas().empty());
}

// The first callback removes its own entry while the manager is working through the list. A plain
// index loop over the live list would then step over "second"; all three tags must arrive, and in
// the order of adding.
TEST_F(ObjDependencyManagerTest, CallbacksThatChangeTheListSkipNoEntry) {
    engine::GameObject& go = engine::GameObject::Create("go");
    // The lambda below captures "first" by reference, so the variable is declared ahead of it and
    // holds the entry by the time the callback runs.
    std::shared_ptr<ObjDependencyData> first, second, keptAlive;
    first = std::make_shared<ObjDependencyData>(&go, engine::Action<>([&] {
        cleared.push_back("first");
        manager->Remove(first);  // takes itself out, as a finished request does
    }),
                                                ObjDependencyType::EnableDisable);
    manager->Add(first);
    second = Watch(&go, ObjDependencyType::EnableDisable, "second");
    engine::GameObject& other = engine::GameObject::Create("other");
    keptAlive = Watch(&other, ObjDependencyType::EnableDisable, "kept");
    Watch(&go, ObjDependencyType::EnableDisable, "third");
    manager->Add(
        std::make_shared<ObjDependencyData>(&go, nullptr, ObjDependencyType::AwakeDestroy));  // no callback
    world.DestroyImmediate(go);
    world.Step(0.016);
    EXPECT_EQ(cleared, (std::vector<std::string>{"first", "second", "third"}));
    // Four entries watched the destroyed object, one of them without a callback. All four are
    // gone, and only the one on the other object remains.
    ASSERT_EQ(manager->ObjDependencyDatas().size(), 1u);
    EXPECT_EQ(manager->ObjDependencyDatas()[0], keptAlive);
}

// An exception from one callback must not stop the pass: it is logged, its entry is still dropped,
// and the entry after it is still served.
TEST_F(ObjDependencyManagerTest, AFailingCallbackIsLoggedAndTheWatchGoesOn) {
    engine::GameObject& go = engine::GameObject::Create("go");
    manager->Add(std::make_shared<ObjDependencyData>(
        &go, engine::Action<>([] { throw std::runtime_error("clean-up failed"); }),
        ObjDependencyType::EnableDisable));
    Watch(&go, ObjDependencyType::EnableDisable, "after");
    engine::LogCapture log;
    go.SetActive(false);
    world.Step(0.016);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "clean-up failed"));
    EXPECT_EQ(cleared, std::vector<std::string>{"after"});
    EXPECT_TRUE(manager->ObjDependencyDatas().empty());

    // A new watch after the failure shows that the manager goes on working in later frames.
    engine::GameObject& later = engine::GameObject::Create("later");
    Watch(&later, ObjDependencyType::AwakeDestroy, "later");
    world.DestroyImmediate(later);
    world.Step(0.016);
    EXPECT_EQ(cleared.back(), "later");
}

}  // namespace
