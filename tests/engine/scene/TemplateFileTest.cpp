/*
 * Checks that JSON text becomes a template, and the template a tree of game objects with component
 * fields and references filled in. Text goes through TemplateFiles::Read, or a folder of files
 * through TemplateFiles::LoadFolder into TemplateLibrary, and Instantiate then builds the objects
 * the tests inspect. Faults visible in the text are expected from Read as a TemplateFileError,
 * while a referenced object that lacks the wanted component is found only by Instantiate. The
 * component registry, asset database and template library are reached through static calls, so the
 * fixture prepares them before a test body runs and empties the last two afterwards.
 */
#include "engine/scene/TemplateFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Written in a file as its number: "_mood": 1 is read back as Angry.
enum class Mood { Calm = 0, Angry = 1 };

// The component most tests author. Its fields cover the kinds of value a file can hold here:
// number, enum, vector, component and object references, a list of references, an asset and a
// template.
class Walker : public Behaviour {
public:
    // The strings are the keys a file uses under "fields", so renaming one breaks the JSON in the
    // tests. "label" is bound to a setter instead of a data member, which covers values delivered
    // by a call.
    static void AuthoredFields(FieldList<Walker>& f) {
        f.Add("_speed", &Walker::_speed)
            .Add("_mood", &Walker::_mood)
            .Add("_home", &Walker::_home)
            .Add("_partner", &Walker::_partner)
            .Add("_head", &Walker::_head)
            .Add("_stops", &Walker::_stops)
            .Add("_picture", &Walker::_picture)
            .Add("_projectile", &Walker::_projectile)
            .Add("label", &Walker::SetLabel);
    }
    void SetLabel(std::string label) { Label = std::move(label); }
    // Records whether the partner was already wired when the hook ran. Checking _partner after
    // Instantiate could not tell wiring before Awake from wiring after it.
    void Awake() override {
        AwakeSawPartner = static_cast<bool>(_partner);
        ++Awakes;
    }

    float _speed = 1;
    Mood _mood = Mood::Calm;
    Vector3 _home;
    Handle<Walker> _partner;
    Handle<GameObject> _head;
    std::vector<Handle<GameObject>> _stops;
    std::shared_ptr<Sprite> _picture;
    std::shared_ptr<const Template> _projectile;
    // Has no key of its own: a file reaches it through "label" and SetLabel.
    std::string Label;
    bool AwakeSawPartner = false;
    // Shared by all Walkers, so it counts hooks across whole trees. SetUp sets it back to zero, as
    // the tests compare it with exact numbers.
    static inline int Awakes = 0;
};

struct TemplateFileTest : ::testing::Test {
    testsupport::TestWorld world;
    // Must come before any Read: a file is refused if it names an unregistered component type or
    // an asset that is not loaded.
    void SetUp() override {
        ComponentRegistry::Register<Walker>("Walker");
        Walker::Awakes = 0;
        AssetDatabase::Create<Sprite>("template-test-face");
    }
    // Templates and assets are held by name outside the fixture. A leftover "Arrow", for example,
    // would make a later file of that name count as taken.
    void TearDown() override {
        AssetDatabase::Clear();
        TemplateLibrary::Clear();
    }
};

// Object paths start below the root, not at the object holding the component: Him refers to his
// own child as "Him/Head". He also refers to Her and Stops, which come later in the text, so
// references cannot depend on declaration order. The root has no name and takes the template's,
// "Couple".
const char* kCouple = R"({
  "template": "Couple",
  "root": {
    "tag": "Level", "layer": 3,
    "children": [
      {"name": "Him", "position": [1, 0, 2], "rotation": [0, 90, 0],
       "components": [{"type": "Walker", "fields": {
          "_speed": 2.5, "_mood": 1, "_home": [4, 0, 4], "label": "him",
          "_partner": {"object": "Her"}, "_head": {"object": "Him/Head"},
          "_stops": [{"object": "Stops/A"}, {"object": "Stops/B"}],
          "_picture": "template-test-face", "_projectile": "Couple"}}],
       "children": [{"name": "Head", "scale": [2, 2, 2]}]},
      {"name": "Her", "active": false, "components": [{"type": "Walker"}]},
      {"name": "Stops", "children": [{"name": "A"}, {"name": "B"}]}
    ]
  }
})";

TEST_F(TemplateFileTest, AFileBuildsItsTreeWithFieldsAndReferencesSetBeforeTheHooks) {
    auto t = TemplateFiles::Read(kCouple, "couple.json");
    // The file names itself as a field's template: Read checks the name, the library resolves it.
    auto registered = TemplateLibrary::Register("Couple", [t](GameObject& go) { t->Build(go); });
    // Follows the registration because Him's "_projectile" names "Couple", and the pointer found
    // there is compared with what Register returned.
    GameObject& root = Instantiate(t);
    EXPECT_EQ(root.Name(), "Couple");
    EXPECT_EQ(root.Tag(), "Level");
    EXPECT_EQ(root.Layer(), 3);
    GameObject* him = root.FindChild("Him");
    ASSERT_NE(him, nullptr);
    EXPECT_EQ(him->GetTransform().LocalPosition(), (Vector3{1, 0, 2}));
    EXPECT_NEAR(him->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    Walker* w = him->GetComponent<Walker>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_speed, 2.5f);
    EXPECT_EQ(w->_mood, Mood::Angry);
    EXPECT_EQ(w->_home, (Vector3{4, 0, 4}));
    EXPECT_EQ(w->Label, "him");
    EXPECT_TRUE(w->AwakeSawPartner);  // wired before Awake, though the partner's object is inactive
    // The same object by two routes: "Him/Head" from the root in the file, "Head" from Him here.
    EXPECT_EQ(w->_head.Get(), him->FindChild("Head"));
    ASSERT_EQ(w->_stops.size(), 2u);
    // The list keeps the file's order: Stops/A at index 0, Stops/B at index 1.
    EXPECT_EQ(w->_stops[1]->Name(), "B");
    EXPECT_EQ(w->_picture, AssetDatabase::Find<Sprite>("template-test-face"));
    EXPECT_EQ(w->_projectile, registered);
    Walker* her = w->_partner.Get();
    ASSERT_NE(her, nullptr);
    EXPECT_FALSE(her->GetGameObject().ActiveSelf());
    EXPECT_EQ(Walker::Awakes, 1);  // the inactive one has not woken
    EXPECT_EQ(her->_speed, 1.0f);  // unset fields keep their defaults

    // Two copies are two trees, each wired to its own objects.
    GameObject& again = Instantiate(t);
    Walker* w2 = again.FindChild("Him")->GetComponent<Walker>();
    EXPECT_NE(w2->_partner.Get(), her);
    // Climbs from the partner component to its object, Her, and then to her parent, which must be
    // the second root. Being different from the first Her would not alone prove that she belongs
    // to this copy.
    EXPECT_EQ(&w2->_partner->GetGameObject().GetTransform().Parent()->GetGameObject(), &again);
}

// Read alone must refuse these texts; nothing is instantiated. The message has to lead an author
// to the spot, so the path within the JSON is tested along with the reason.
TEST_F(TemplateFileTest, ABadFileIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Each expected text is matched as a substring, so a case may give only the telling part of
    // the message. In the "in a list" case "A" exists and "B" does not, so the path must name
    // index 1, not 0.
    const Case cases[] = {
        {"not json", "{", "bad.json: "},
        {"no name", R"({"root":{}})", "needs its name under 'template'"},
        {"unknown key", R"({"template":"T","root":{"colour":1}})",
         "bad.json: root.colour: an object has no key 'colour'"},
        {"unknown type", R"({"template":"T","root":{"components":[{"type":"Flyer"}]}})",
         "root.components[0].type: no component type is registered as 'Flyer'"},
        {"unknown field",
         R"({"template":"T","root":{"components":[{"type":"Walker","fields":{"_sped":1}}]}})",
         "root.components[0].fields._sped: 'Walker' has no authored field '_sped'"},
        {"wrong type",
         R"({"template":"T","root":{"components":[{"type":"Walker","fields":{"_speed":"fast"}}]}})",
         "root.components[0].fields._speed: expected a number"},
        {"bad vector", R"({"template":"T","root":{"position":[1,2]}})",
         "root.position: expected an array of 3 numbers"},
        {"no such object",
         R"({"template":"T","root":{"components":[{"type":"Walker","fields":{"_head":{"object":"Nose"}}}]}})",
         "fields._head.object: no object of this template is at 'Nose'"},
        {"no such asset",
         R"({"template":"T","root":{"components":[{"type":"Walker","fields":{"_picture":"smile"}}]}})",
         "fields._picture: no loaded asset of the expected type is named 'smile'"},
        {"in a list",
         R"({"template":"T","root":{"children":[{"name":"A"}],"components":[{"type":"Walker","fields":{"_stops":[{"object":"A"},{"object":"B"}]}}]}})",
         "fields._stops[1].object"},
        {"missing template",
         R"({"template":"T","root":{"components":[{"type":"Walker","fields":{"_projectile":"Arrow"}}]}})",
         "bad.json: refers to the template 'Arrow', which is not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TemplateFiles::Read(c.text, "bad.json");
            // Reached only if Read did not throw. The failure is not fatal, so the remaining cases
            // still run, and SCOPED_TRACE says which one it was.
            ADD_FAILURE() << "accepted";
        } catch (const TemplateFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The path "Empty" is valid, so Read accepts the file. Only when the tree is built does it show
// that the object has no Walker to refer to.
TEST_F(TemplateFileTest, AComponentReferenceToAnObjectWithoutItLeavesNoHalfBuiltTree) {
    auto t = TemplateFiles::Read(
        R"({"template":"T","root":{"children":[{"name":"Empty"}],
            "components":[{"type":"Walker","fields":{"_partner":{"object":"Empty"}}}]}})",
        "t.json");
    // Counted before the attempt, so the comparison afterwards shows that the failed build left no
    // root object in the world.
    const auto before = world.RootObjects().size();
    EXPECT_THROW(Instantiate(t), InvalidOperationError);
    EXPECT_EQ(world.RootObjects().size(), before);
    // Zero shows that the failure came before any hook ran, so no component woke in a tree that
    // was then dropped.
    EXPECT_EQ(Walker::Awakes, 0);
}

TEST_F(TemplateFileTest, AFolderRegistersItsGoodFilesAndTemplatesMayReferToEachOther) {
    testsupport::TempDir dir("template-files");
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before LoadFolder reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.Path() / name) << text;
    };
    write(
        "a_shooter.json",
        R"({"template":"Shooter","root":{"components":[{"type":"Walker","fields":{"_projectile":"Arrow"}}]}})");
    write("b_arrow.json", R"({"template":"Arrow","root":{"scale":[0.5,0.5,0.5]}})");
    write("c_broken.json", R"({"template":"Broken","root":{"components":[{"type":"Nope"}]}})");
    write("d_again.json", R"({"template":"Arrow","root":{}})");
    write(
        "e_dangling.json",
        R"({"template":"Dangling","root":{"components":[{"type":"Walker","fields":{"_projectile":"Ghost"}}]}})");
    // Has to exist before LoadFolder, whose complaints about single files are logged and do not
    // stop the other files from loading.
    LogCapture capture;
    EXPECT_EQ(TemplateFiles::LoadFolder(dir.Path()), 3);
    EXPECT_TRUE(capture.Contains(LogKind::Error, "c_broken.json: root.components[0].type"));
    EXPECT_TRUE(capture.Contains(LogKind::Error, "d_again.json: the template name 'Arrow' is taken"));
    EXPECT_TRUE(capture.Contains(LogKind::Error, "e_dangling.json: refers to the template 'Ghost'"));
    EXPECT_EQ(TemplateLibrary::Find("Broken"), nullptr);
    EXPECT_EQ(TemplateLibrary::Find("Dangling"), nullptr);
    GameObject& shooter = Instantiate(TemplateLibrary::Find("Shooter"));
    // The field holds the template itself, so it can be passed straight to Instantiate. The scale
    // of 0.5 below also shows that b_arrow.json kept the name "Arrow", since d_again.json sets no
    // scale.
    auto arrow = shooter.GetComponent<Walker>()->_projectile;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Instantiate(arrow).GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

// A component of a lower layer that declares no fields of its own: the layer above declares them.
class Lamp : public Behaviour {
public:
    float Brightness = 1;
    // Left out of the registration below, so a file that sets it is refused although the member is
    // public.
    std::string Colour = "white";
};

TEST_F(TemplateFileTest, FieldsDeclaredAtRegistrationAreTheOnlyOnesAFileMaySet) {
    ComponentRegistry::Register<Lamp>("Lamp",
                                      [](FieldList<Lamp>& f) { f.Add("Brightness", &Lamp::Brightness); });
    auto t = TemplateFiles::Read(
        R"({"template":"L","root":{"components":[{"type":"Lamp","fields":{"Brightness":0.25}}]}})",
        "lamp.json");
    Lamp* lamp = Instantiate(t).GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Brightness, 0.25f);
    EXPECT_EQ(lamp->Colour, "white");
    EXPECT_THROW(TemplateFiles::Read(
                     R"({"template":"L","root":{"components":[{"type":"Lamp","fields":{"Colour":"red"}}]}})",
                     "lamp.json"),
                 TemplateFileError);
    // A declaration replaces the type's own list: Walker's "_speed" is not declared here.
    ComponentRegistry::Register<Walker>("Walker",
                                        [](FieldList<Walker>& f) { f.Add("label", &Walker::SetLabel); });
    EXPECT_THROW(TemplateFiles::Read(
                     R"({"template":"W","root":{"components":[{"type":"Walker","fields":{"_speed":2}}]}})",
                     "walker.json"),
                 TemplateFileError);
    auto w = TemplateFiles::Read(
        R"({"template":"W","root":{"components":[{"type":"Walker","fields":{"label":"x"}}]}})",
        "walker.json");
    EXPECT_EQ(Instantiate(w).GetComponent<Walker>()->Label, "x");
}

// Not a component and never registered: it is authored only as a value inside another type's
// field, through its own AuthoredFields.
struct Waypoint {
    Vector3 At;
    float Wait = 1;
    std::vector<std::string> Moods;
    static void AuthoredFields(FieldList<Waypoint>& f) {
        f.Add("At", &Waypoint::At).Add("Wait", &Waypoint::Wait).Add("Moods", &Waypoint::Moods);
    }
};

class Route : public Behaviour {
public:
    // One entry is enough for the whole list, because the keys inside each element come from
    // Waypoint's declaration.
    static void AuthoredFields(FieldList<Route>& f) { f.Add("_points", &Route::_points); }
    std::vector<Waypoint> _points;
};

TEST_F(TemplateFileTest, PlainRecordsInsideAComponentAreAuthoredByTheirOwnFields) {
    // The fixture registers only Walker, so this type must be added before the first Read that
    // names it.
    ComponentRegistry::Register<Route>("Route");
    auto t = TemplateFiles::Read(
        R"({"template":"R","root":{"components":[{"type":"Route","fields":{"_points":[
            {"At":[1,2,3],"Moods":["calm"]},{"Wait":2.5}]}}]}})",
        "route.json");
    Route* route = Instantiate(t).GetComponent<Route>();
    // Fatal on purpose: the lines below index both elements.
    ASSERT_EQ(route->_points.size(), 2u);
    EXPECT_EQ(route->_points[0].At, (Vector3{1, 2, 3}));
    EXPECT_EQ(route->_points[0].Wait, 1.0f);  // unset: the record's default
    EXPECT_EQ(route->_points[0].Moods, std::vector<std::string>{"calm"});
    EXPECT_EQ(route->_points[1].Wait, 2.5f);
    try {
        TemplateFiles::Read(
            R"({"template":"R","root":{"components":[{"type":"Route","fields":{"_points":[{"Wiat":1}]}}]}})",
            "route.json");
        ADD_FAILURE() << "accepted";
    } catch (const TemplateFileError& e) {
        // The path runs through the list index into the record, and the message speaks of "the
        // record", where a component's unknown field is reported with the type's name, as in
        // "'Walker' has no authored field".
        EXPECT_NE(
            std::string(e.what()).find("fields._points[0].Wiat: the record has no authored field 'Wiat'"),
            std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine
