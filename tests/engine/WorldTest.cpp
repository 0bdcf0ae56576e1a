/*
 * Pins down the order in which the world calls component hooks, and when destroyed objects stop
 * being reachable. Probe components write "tag.Hook" into a trace that the fixture publishes
 * through a global pointer, and the tests compare that trace after creating objects or stepping a
 * frame.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Null outside a running test, and then probes note nothing.
std::vector<std::string>* gTrace = nullptr;

class Probe : public Behaviour {
public:
    explicit Probe(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (gTrace) gTrace->push_back(_tag + "." + what);
    }
    std::string _tag;
    int _order;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // The world is destroyed after this, and hooks that run then must not reach the trace.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
    World world;
};

TEST_F(WorldTest, AddingToActiveObjectRunsAwakeThenOnEnableAndStartBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>("p");
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    trace.clear();
    world.Step(0.01);
    // FixedUpdate is missing because a first frame of 0.01 s is too short to bring a fixed step.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(WorldTest, DeferredDestroyKeepsObjectUntilEndOfFrameThenHandlesReadMissing) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>("p");
    Handle<GameObject> hg = &go;
    Handle<Probe> hp = &p;
    // Only marks the object: both handles stay valid until the step below ends its frame.
    Destroy(&go);
    EXPECT_TRUE(hg);
    EXPECT_TRUE(hp);
    trace.clear();
    world.Step(0.01);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hp);
    EXPECT_EQ(trace.back(), "p.OnDestroy");
    EXPECT_THROW(hp->IsEnabled(), MissingReferenceError);
}

TEST_F(WorldTest, TemplateHooksRunAfterWholeTreeIsBuilt) {
    auto t = Template::Make("T", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject& child = GameObject::Create("child", &root);
        child.AddComponent<Probe>("child");
        if (gTrace) gTrace->push_back("built");
    });
    Instantiate(t);
    // "built" comes first because no hook runs while the builder is still adding objects. Then the
    // root gets both of its hooks before the child gets any.
    EXPECT_EQ(trace, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

}  // namespace
