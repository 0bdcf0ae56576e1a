/*
 * Damages a copy of the game content in one place at a time and checks that loading it is refused
 * with a message that points at the damage. Each row of the case table pairs an edit of one JSON
 * file with the message fragments expected from it. The loop makes a new copy, applies the edit
 * and only then hands the folder to the refusal check. A separate test loads an unedited copy.
 */
#include "_Game/Scripts/GamePlay/Level/LevelContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Template.h"
#include "tests/_Game/support/ContentCopyTest.h"
#include "velmora/FrameworkStartup.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Parses the whole file before opening it for writing. A missing or malformed file therefore
// throws from the parse and is never created or emptied.
void EditJson(const std::filesystem::path& file, const std::function<void(Json&)>& edit) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str());
    edit(json);
    // The temporary stream closes at the end of this statement, so the full text is on disk before
    // the content is loaded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << json.dump(2);
}

// Returns a reference so that edits land in the caller's document. It relies on the level
// controller being the root's first component; a misspelled key would be added silently by the
// non-const operator[] rather than fail.
Json& LevelFields(Json& level) {
    return level["root"]["components"][0]["fields"];
}

// Authoring mistakes that would make the running level or its HUD index past the end of a list are
// refused when the content loads, naming the file and the place.
class LevelContentCheckTest : public gametest::ContentCopyTest {
protected:
    LevelContentCheckTest() : ContentCopyTest("level-content") {}
};

// Guards the refusals below: if the unedited content did not load, a refused copy would prove
// nothing about its edit.
TEST_F(LevelContentCheckTest, TheAuthoredLevelsPass) {
    const auto folder = FreshCopy();
    EXPECT_NO_THROW(GameContent::Load(folder));
}

TEST_F(LevelContentCheckTest, LevelsThatWouldIndexOutOfRangeAreRefusedNamingTheFileAndThePlace) {
    using Edit = std::function<void(const std::filesystem::path&)>;
    const std::string targets = "root.components[0].fields._levelTargetInfo.LevelTargetDatas";
    struct Case {
        const char* name;
        Edit edit;
        // A case lists several fragments when the text between them, such as a child index, is
        // left open.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a level without emojis",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_2.json",
                      [](Json& j) { LevelFields(j)["_levelEmojiList"] = Json::array(); });
         },
         {"templates/levels/level_2.json: root.components[0].fields._levelEmojiList: a level needs at least "
          "one emoji"}},
        {"a level whose emoji list is not authored",
         [](const auto& a) {
             // Erasing the key differs from the empty array above: here the field is absent, and
             // only its place in the message is pinned.
             EditJson(a / "templates/levels/level_1.json",
                      [](Json& j) { LevelFields(j).erase("_levelEmojiList"); });
         },
         {"templates/levels/level_1.json: root.components[0].fields._levelEmojiList"}},
        {"a level without targets",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_1.json",
                      [](Json& j) { LevelFields(j).erase("_levelTargetInfo"); });
         },
         {"templates/levels/level_1.json: " + targets + ": a level needs at least one target"}},
        {"a target without a kind",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_2.json", [](Json& j) {
                 // Index 1 is the second target, hence "[1]" in the expected place, and the
                 // emptied list gives the count 0.
                 LevelFields(j)["_levelTargetInfo"]["LevelTargetDatas"][1]["NpcDataSos"] = Json::array();
             });
         },
         {"templates/levels/level_2.json: " + targets +
          "[1].NpcDataSos: a target names one or two character kinds, not 0"}},
        {"a target with three kinds",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_3.json", [](Json& j) {
                 LevelFields(j)["_levelTargetInfo"]["LevelTargetDatas"][0]["NpcDataSos"] = {
                     "npc_man", "npc_woman", "npc_boy"};
             });
         },
         {"templates/levels/level_3.json: " + targets +
          "[0].NpcDataSos: a target names one or two character kinds, not 3"}},
        {"more targets than the HUD lays out",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_3.json", [](Json& j) {
                 auto& list = LevelFields(j)["_levelTargetInfo"]["LevelTargetDatas"];
                 // The copied target is valid in itself, so only the count is wrong: level 3 has
                 // three targets and this makes the 4 in the message.
                 list.push_back(list[0]);
             });
         },
         {"templates/levels/level_3.json: " + targets +
              ": the play HUD (templates/GameScene.json: root.children[",
          "has no row layout for 4 targets"}},
        {"a HUD layout with too few slots",
         [](const auto& a) {
             EditJson(a / "templates/GameScene.json", [](Json& j) {
                 // The canvas is found by name, so its position among the children may change; the
                 // expected texts here and above leave that index out.
                 for (auto& child : j["root"]["children"])
                     if (child["name"] == "CanvasGamePlay")
                         child["components"][2]["fields"]["_levelTargetHolders"][1]["Value"].erase(1);
             });
         },
         {"templates/levels/level_2.json: " + targets + ": the play HUD", "has no row layout for 2 targets"}},
        {"a target row without a couple layout",
         [](const auto& a) {
             // Entry 0 stays, so targets with a single kind still have their layout. The refusal
             // names level 2, whose second target is a couple, and not the row template that was
             // edited.
             EditJson(a / "templates/ui/level_target_row.json",
                      [](Json& j) { j["root"]["components"][0]["fields"]["_levelTargetHolders"].erase(1); });
         },
         {"templates/levels/level_2.json: " + targets +
          ": the HUD's target row has no layout 1 with two images"}},
        {"a path without stop points",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_2.json", [](Json& j) {
                 for (auto& child : j["root"]["children"])
                     if (child["name"] == "Paths")
                         child["children"][1]["children"][0]["children"] = Json::array();
             });
         },
         {"templates/levels/level_2.json: "
          "root.children[0].children[1].components[1].fields._pointContainerTf: "
          "the path 'Paths/PathB' of the character at root.children[3].components[0] has no stop point"}},
        {"a path whose stop points are all inactive",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_3.json", [](Json& j) {
                 for (auto& child : j["root"]["children"])
                     if (child["name"] == "Paths")
                         for (auto& stop : child["children"][0]["children"][0]["children"])
                             stop["active"] = false;
             });
         },
         {"templates/levels/level_3.json: "
          "root.children[0].children[0].components[1].fields._pointContainerTf: "
          "the path 'Paths/PathA'"}},
        {"a level controller below the root",
         [](const auto& a) {
             EditJson(a / "templates/levels/level_1.json", [](Json& j) {
                 // The root keeps its own controller, so the refusal is about the extra copy on
                 // the child and not about a missing one.
                 j["root"]["children"][0]["components"].push_back(j["root"]["components"][0]);
             });
         },
         {"templates/levels/level_1.json: root.children[0].components[",
          "must be on the template's root, not on 'Npc1'"}},
        {"a level list naming a template that is not there",
         [](const auto& a) {
             // The list holds thirty levels, so the appended name gets the zero-based index 30.
             EditJson(a / "data/levels/level_list.json",
                      [](Json& j) { j["fields"]["Levels"].push_back("level_99"); });
         },
         {"data: the level list 'level_list' Levels[30] names 'level_99', which is no loaded template"}},
        {"a level list naming a template that is no level",
         [](const auto& a) {
             // Unlike level_99, this name does belong to a template, so the refusal has to come
             // from its not being a level.
             EditJson(a / "data/levels/level_list.json",
                      [](Json& j) { j["fields"]["Levels"][0] = "UILevelTarget"; });
         },
         {"Levels[0] names 'UILevelTarget', which is no level template"}},
        {"an empty level list",
         [](const auto& a) {
             EditJson(a / "data/levels/level_list.json",
                      [](Json& j) { j["fields"]["Levels"] = Json::array(); });
         },
         {"Asset 'level_list' failed validation: Levels: the list has no level template"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own copy: edits left by an earlier case could be refused first and
        // hide the one under test.
        const auto folder = FreshCopy();
        c.edit(folder);
        ExpectRefused(folder, c.expected);
    }
}

}  // namespace
}  // namespace game
