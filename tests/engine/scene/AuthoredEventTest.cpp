/*
 * Covers events whose listeners are written in JSON: a template file names an object, a component
 * and a method, and the event calls that method when it is invoked. Names are resolved through
 * registries, so components and methods are registered before a template is read. Reading refuses
 * malformed calls, instantiating finds the real targets, and Invoke then runs them. Data assets
 * take a similar route, with listeners found by asset name.
 */
#include "engine/scene/AuthoredEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The target of the authored calls. It writes them all into one list, so the order across
// different methods can be compared.
class Lamp : public Behaviour {
public:
    void TurnOn() { Calls.push_back("on"); }
    // Notes the level as a whole percentage, so 0.5 becomes "dim 50".
    void Dim(float level) { Calls.push_back("dim " + std::to_string(static_cast<int>(level * 100))); }
    void Say(const std::string& word) { Calls.push_back("say " + word); }
    // Only adds to an integer: noting a string as the others do could allocate and spoil the
    // allocation count.
    void Tick(int step) { Ticks += step; }
    int Ticks = 0;
    std::vector<std::string> Calls;
};

class Switch : public Behaviour {
public:
    // The names given here are the keys that the JSON uses under "fields".
    static void AuthoredFields(FieldList<Switch>& f) {
        f.Add("clicked", &Switch::Clicked).Add("changed", &Switch::Changed);
    }
    AuthoredEvent<> Clicked;
    AuthoredEvent<float> Changed;
};

struct AuthoredEventTest : ::testing::Test {
    testsupport::TestWorld world;
    // Has to come before any Read, which rejects a method it can't find. It runs for each test, so
    // the same names may be registered repeatedly.
    void SetUp() override {
        ComponentRegistry::Register<Lamp>("Lamp");
        ComponentRegistry::Register<Switch>("Switch");
        MethodRegistry::Register<Lamp>("Lamp", "TurnOn", &Lamp::TurnOn);
        MethodRegistry::Register<Lamp>("Lamp", "Dim", &Lamp::Dim);
        MethodRegistry::Register<Lamp>("Lamp", "Say", &Lamp::Say);
        MethodRegistry::Register<Lamp>("Lamp", "Tick", &Lamp::Tick);
    }
    void TearDown() override { TemplateLibrary::Clear(); }
};

// The Switch sits on the root and its calls name the child "Lamp" as their object. "changed" calls
// Dim twice, once without an argument and once with a constant, to tell the two ways of passing a
// value apart.
const char* kPanel = R"({
  "template": "Panel",
  "root": {
    "components": [{"type": "Switch", "fields": {
      "clicked": [{"object": "Lamp", "component": "Lamp", "method": "TurnOn"},
                  {"object": "Lamp", "component": "Lamp", "method": "Say", "argument": "hello"}],
      "changed": [{"object": "Lamp", "component": "Lamp", "method": "Dim"},
                  {"object": "Lamp", "component": "Lamp", "method": "Dim", "argument": 0.25}]}}],
    "children": [{"name": "Lamp", "components": [{"type": "Lamp"}]}]
  }
})";

TEST_F(AuthoredEventTest, AuthoredCallsRunInOrderBeforeRuntimeListeners) {
    auto t = TemplateFiles::Read(kPanel, "panel.json");
    GameObject& root = Instantiate(t);
    auto* sw = root.GetComponent<Switch>();
    auto* lamp = root.FindChild("Lamp")->GetComponent<Lamp>();
    sw->Clicked.AddListener([&] { lamp->Calls.push_back("runtime"); });
    // The runtime listener is already added at this point, so a count of 2 shows that only
    // authored calls are counted.
    EXPECT_EQ(sw->Clicked.PersistentCount(), 2u);
    sw->Clicked.Invoke();
    // Without a constant the slider-like event's own value goes through; with one, the constant.
    sw->Changed.Invoke(0.5f);
    EXPECT_EQ(lamp->Calls, (std::vector<std::string>{"on", "say hello", "runtime", "dim 50", "dim 25"}));

    DestroyImmediate(root.FindChild("Lamp"));
    EXPECT_NO_THROW(sw->Clicked.Invoke());
}

TEST_F(AuthoredEventTest, AnAuthoredCallAllocatesNothing) {
    // These calls give no "object", and the Lamp they reach sits beside the Switch on the same
    // object.
    auto t = TemplateFiles::Read(R"({"template": "Ticker", "root": {"components": [{"type": "Switch",
        "fields": {"clicked": [{"component": "Lamp", "method": "Tick", "argument": 2}]}}, {"type": "Lamp"}]}})",
                                 "ticker.json");
    GameObject& root = Instantiate(t);
    auto* sw = root.GetComponent<Switch>();
    // The first call runs outside the count, so one-time work may allocate there. Two calls with
    // the constant 2 make the 4 ticks checked below.
    sw->Clicked.Invoke();
    testsupport::AllocationCount count;
    sw->Clicked.Invoke();
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(root.GetComponent<Lamp>()->Ticks, 4);
}

TEST_F(AuthoredEventTest, BadCallsAreRefusedWhenTheFileIsRead) {
    // Each case pairs a call with a fragment that the error message must contain. The message must
    // name the file too.
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {R"({"object": "Lamp", "component": "Lamp", "method": "Explode"})", "no method 'Explode'"},
        {R"({"object": "Lamp", "component": "Lamp", "method": "Dim", "argument": "bright"})", "argument"},
        {R"({"object": "Lamp", "component": "Lamp", "method": "TurnOn", "argument": 1})",
         "takes no argument"},
        {R"({"object": "Nowhere", "component": "Lamp", "method": "TurnOn"})", "Nowhere"},
        {R"({"object": "Lamp", "component": "Lamp", "method": "TurnOn", "extra": 1})", "extra"},
    };
    for (const auto& c : cases) {
        // Wraps the call in a template that is otherwise valid, with a Lamp child to aim at, so
        // the call alone can cause the failure.
        const std::string text =
            std::string(R"({"template": "Bad", "root": {"components": [{"type": "Switch",
            "fields": {"clicked": [)") +
            c.call + R"(]}}], "children": [{"name": "Lamp", "components": [{"type": "Lamp"}]}]}})";
        try {
            TemplateFiles::Read(text, "bad.json");
            // Reached when Read accepts the call. It records the failure and the loop carries on
            // with the next case.
            ADD_FAILURE() << c.call;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AuthoredEventTest, AMissingTargetComponentFailsTheBuild) {
    // No Lamp exists anywhere in this template, yet reading it succeeds. The gap shows only when
    // the objects are built, unlike an unknown object name, which Read refuses.
    auto t = TemplateFiles::Read(R"({"template": "Odd", "root": {"components": [{"type": "Switch",
        "fields": {"clicked": [{"object": "", "component": "Lamp", "method": "TurnOn"}]}}]}})",
                                 "odd.json");
    EXPECT_THROW(Instantiate(t), std::exception);
}

struct Bell : DataAsset {
    // Adds the argument instead of counting calls, so the test can see that the event's value of 3
    // arrived.
    void Ring(int times) { Rung += times; }
    int Rung = 0;
};
struct Rope : DataAsset {
    AuthoredEvent<int> Pulled;
};

TEST_F(AuthoredEventTest, DataAssetsListenToOtherAssets) {
    // Asset methods are registered per argument type. The int here matches the AuthoredEvent<int>
    // that will call it.
    AssetMethods<int>::Register<Bell>("Ring", &Bell::Ring);
    auto bell = AssetDatabase::Create<Bell>("authored-event-bell");
    Rope rope;
    rope.Pulled.ReadAssetListeners(
        nlohmann::ordered_json::parse(R"([{"asset": "authored-event-bell", "method": "Ring"}])"));
    EXPECT_EQ(rope.Pulled.PersistentCount(), 1u);
    rope.Pulled.Invoke(3);
    EXPECT_EQ(bell->Rung, 3);
    EXPECT_THROW(rope.Pulled.ReadAssetListeners(
                     nlohmann::ordered_json::parse(R"([{"asset": "nobody", "method": "Ring"}])")),
                 JsonError);
    EXPECT_THROW(rope.Pulled.ReadAssetListeners(nlohmann::ordered_json::parse(
                     R"([{"asset": "authored-event-bell", "method": "Toll"}])")),
                 JsonError);
    // The fixture clears only the templates, so the assets have to be dropped here.
    AssetDatabase::Clear();
}

}  // namespace
}  // namespace engine
