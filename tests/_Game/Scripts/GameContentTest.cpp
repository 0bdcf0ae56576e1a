/*
 * Loads the authored content through GameContent::Load and expects silence, then damages copies of
 * it and expects each damage to be reported with its file and place. Every damaged case starts
 * from a fresh copy of the folder, changes it by a text replacement or a file system call, and
 * passes the folder with the expected message pieces to ExpectRefused. The replacements search for
 * exact text in the authored files, so rewording or reformatting that content can fail a case
 * inside Replace, before the loader's answer matters.
 */
#include "_Game/Scripts/GameContent.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "_Game/Scripts/GamePlay/Emoji/EmojiDataSO.h"
#include "engine/core/Log.h"
#include "engine/data/DataAsset.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Template.h"
#include "tests/_Game/support/ContentCopyTest.h"
#include "velmora/FrameworkStartup.h"

namespace game {
namespace {

// Reads in binary mode, so line endings reach the caller unchanged and a rewritten file differs
// only where it was edited. A file that cannot be opened gives an empty string, which Replace then
// reports as not holding the text it looks for.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only, so the search text has to be specific enough to hit the
// intended place. The assertion leaves just this function: after a failure the file stays as it
// was and the calling test goes on.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the new text is written out
    // before anything loads the folder.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Each case works on its own copy of the authored content.
class GameContentTest : public gametest::ContentCopyTest {
protected:
    GameContentTest() : ContentCopyTest("game-content") {}
};

// Loads the authored folder itself, not a copy. A load that returns normally is not enough, since
// a problem could also be logged, so the error count has to be zero as well.
TEST_F(GameContentTest, TheAuthoredContentLoadsWithoutAProblem) {
    engine::LogCapture log;
    EXPECT_NO_THROW(GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
    // The count and the language list below mirror the authored content and have to be changed
    // together with it.
    EXPECT_EQ(engine::AssetDatabase::FindAll<EmojiDataSO>().size(), 7u);
    EXPECT_NE(engine::TemplateLibrary::Find(GameContent::GameSceneTemplate), nullptr);
    EXPECT_NE(engine::TemplateLibrary::Find("GamePlayManager"), nullptr);
    std::vector<std::string> codes;
    for (const auto& locale : engine::LocalizationDatabase::Locales()) codes.push_back(locale.Code);
    // Comparing whole vectors checks the order of the locales too, not just which ones are there.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "vi"}));
    EXPECT_EQ(engine::LocalizationDatabase::StartupLocale(), "en");
}

TEST_F(GameContentTest, ABadFileIsAnErrorNamingTheFileAndThePlace) {
    using Edit = std::function<void(const std::filesystem::path&)>;
    // One way to damage the content: the edit gets the root of the copied folder, and the expected
    // strings are pieces of the report, not whole messages.
    struct Case {
        const char* name;
        Edit edit;
        std::vector<std::string> expected;
    };
    // One edit can have several consequences, and the case then lists them all. Giving the clown
    // emoji the id -453035497, for example, leaves two emojis for Angry, none for Clown, and a
    // list whose entries 1 and 0 are of the same type.
    const Case cases[] = {
        {"an emoji id that is no type",
         [](const auto& a) { Replace(a / "data/emojis/emoji_cry.json", "2000767486", "2000767487"); },
         {"emoji_cry.json", "IntId: the IntId 2000767487 is no EmojiType value",
          "no emoji asset has the IntId of Cry"}},
        {"an emoji without an id",
         [](const auto& a) { Replace(a / "data/emojis/emoji_cool.json", R"("IntId": 110508462,)", ""); },
         {"emoji_cool.json", "IntId: an emoji needs its IntId"}},
        {"two emojis of one type",
         [](const auto& a) { Replace(a / "data/emojis/emoji_clown.json", "2034749431", "-453035497"); },
         {"'emoji_angry', 'emoji_clown' all have the IntId of Angry", "no emoji asset has the IntId of Clown",
          "EmojiDataList[1] and [0] are both Angry"}},
        {"a misspelt emoji field",
         [](const auto& a) { Replace(a / "data/emojis/emoji_evil.json", "IsEvilAction", "IsEvil"); },
         {"emoji_evil.json", "IsEvil: an emoji has no field 'IsEvil'"}},
        {"a missing emoji",
         [](const auto& a) { std::filesystem::remove(a / "data/emojis/emoji_vomit.json"); },
         {"emoji_list.json", "EmojiDataList[6]: no loaded asset of the expected type is named 'emoji_vomit'",
          "no emoji asset has the IntId of Vomit"}},
        {"a misspelt template field",
         [](const auto& a) { Replace(a / "templates/emojis/happy/popup.json", "_lifeTime", "_lifetime"); },
         {"emojis/happy/popup.json: root.components[0].fields._lifetime"}},
        {"a life time that is no number",
         [](const auto& a) { Replace(a / "templates/emojis/angry/couple.json", "4.0", "\"long\""); },
         {"emojis/angry/couple.json: root.components[0].fields._lifeTime: expected a number"}},
        {"a template that is not JSON",
         [](const auto& a) { Replace(a / "templates/GamePlayManager.json", "{", ""); },
         {"GamePlayManager.json: ", "GameScene.json: refers to the template 'GamePlayManager'"}},
        {"no game scene",
         [](const auto& a) { std::filesystem::remove(a / "templates/GameScene.json"); },
         {"the scene template 'GameScene' is not loaded"}},
        {"a symbolic-link loop among the data",
         [](const auto& a) { std::filesystem::create_symlink("loop.json", a / "data/loop.json"); },
         {"data/loop.json' was not loaded: it is a symbolic-link loop"}},
        {"a dangling link among the characters",
         [](const auto& a) { std::filesystem::create_symlink("gone.json", a / "characters/npc_gone.json"); },
         {"characters/npc_gone.json' was not loaded: it is a symbolic link that leads nowhere"}},
        {"a FIFO among the templates",
         [](const auto& a) { ASSERT_EQ(::mkfifo((a / "templates/pipe.json").c_str(), 0600), 0); },
         {"pipe.json: it is a FIFO, not a file"}},
        {"a folder named like a template",
         [](const auto& a) { std::filesystem::create_directories(a / "templates/more.json/inner"); },
         {"more.json: it is a folder, not a file"}},
        {"a scene naming an asset that is not there",
         [](const auto& a) { Replace(a / "templates/GameScene.json", "\"bg_music_info\"", "\"bg_tune\""); },
         {"GameScene.json: root.children[10].components[0].fields._bgMusic: no loaded asset"}},
        {"a bow catalogue that the shop does not sell from",
         [](const auto& a) {
             // Only the catalogue is edited. The shop's list in the scene keeps its bows, so the
             // two lists no longer agree.
             Replace(a / "data/weapons/bow_catalogue.json", "\"bow_royal\"", "\"bow_hunter\"");
         },
         {"GameScene.json at root.children[",
          "fields._weaponDataSos: the shop's bows [bow_standard, bow_hunter, ",
          "are not the bow catalogue 'bow_catalogue'"}},
        {"a standard bow outside the catalogue",
         [](const auto& a) {
             // The bow has to leave both lists. Taken from the catalogue alone, it would make the
             // lists differ, which is the case above, and not leave a standard bow that neither
             // list holds.
             Replace(a / "data/weapons/bow_catalogue.json", "\"bow_standard\",", "");
             // The opening bracket, line break and sixteen spaces tie the match to the first entry
             // of a list, so other mentions of the bow in the scene, such as the standard weapon
             // field, stay as they are.
             Replace(a / "templates/GameScene.json", "[\n                \"bow_standard\",", "[");
         },
         {"fields._standDardWeapon: the standard bow 'bow_standard' is not in the bow catalogue"}},
        {"a table of a language that is not listed",
         [](const auto& a) {
             // The copied table is a valid English one, so the only thing wrong is its name: 'es'
             // is not among en, de, fr and vi.
             std::filesystem::copy(a / "localization/tables/UI/en.json",
                                   a / "localization/tables/UI/es.json");
         },
         {"localization: ", "UI/es.json: no listed locale has the code 'es'"}},
        {"a language missing a text",
         [](const auto& a) { Replace(a / "localization/tables/UI/fr.json", "\"level\"", "\"levels\""); },
         {"the language 'fr' has no text for 'UI/level'"}},
        {"a startup language that is not listed",
         [](const auto& a) {
             // The key is part of the search text because a bare "en" could match a locale's own
             // entry first.
             Replace(a / "localization/locales.json", "\"startupLocale\": \"en\"",
                     "\"startupLocale\": \"xx\"");
         },
         {"locales.json: startupLocale: the startup locale 'xx' is not listed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each round keeps the edits from adding up, so a report can be traced to
        // the one case named by SCOPED_TRACE.
        const auto folder = FreshCopy();
        // An assertion that fails within an edit ends that edit only, and the round still runs to
        // its end.
        c.edit(folder);
        engine::LogCapture log;
        ExpectRefused(folder, c.expected);
    }
}

}  // namespace
}  // namespace game
