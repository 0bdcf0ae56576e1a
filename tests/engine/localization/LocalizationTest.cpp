/*
 * Exercises the loading of locale and table files and the texts that follow the selected locale.
 * The fixture writes a small folder of JSON to disk, loads it before each test and clears the
 * database afterwards, because the loaded data is global and would otherwise leak into the next
 * test. The selection has a shorter life than the database: a new TestWorld starts again at the
 * startup locale. Tests that select a locale therefore make their world first, then read results
 * back through the settings, a Text component or the captured log.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// An ofstream does not create folders, so the parent path is made first. The stream is a temporary
// that closes at the end of its statement, so the file is complete on disk before a loader reads
// it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

struct LocalizationTest : ::testing::Test {
    testsupport::TempDir dir{"localization"};
    void SetUp() override {
        Write(dir.Path() / "locales.json", R"({"locales": [{"code": "en", "name": "English"},
            {"code": "de", "name": "Deutsch"}, {"code": "vi", "name": "Tiếng Việt"}], "startupLocale": "en"})");
        Write(dir.Path() / "tables/UI/en.json", R"({"entries": {"level": "LEVEL {0}", "play": "Play"}})");
        Write(dir.Path() / "tables/UI/de.json", R"({"entries": {"level": "LEVEL {0}", "play": "Spielen"}})");
        // There is no "play" entry here, and the check that a lacking entry shows its key depends
        // on that.
        Write(dir.Path() / "tables/UI/vi.json", R"({"entries": {"level": "CẤP {0}"}})");
        LocalizationDatabase::LoadFolder(dir.Path());
    }
    void TearDown() override { LocalizationDatabase::Clear(); }
};

TEST_F(LocalizationTest, TheStartupLocaleIsSelectedAndTextsFollowTheSelection) {
    testsupport::TestWorld world;
    ASSERT_EQ(LocalizationSettings::AvailableLocales().size(), 3u);
    ASSERT_NE(LocalizationSettings::SelectedLocale(), nullptr);
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->Code, "en");

    GameObject& label = GameObject::Create("label");
    auto& text = label.AddComponent<Text>();
    auto& localized = label.AddComponent<LocalizedText>();
    localized.SetTarget(&text);
    // Setting the string fills the target at once, with no frame run: "LEVEL {0}" and the argument
    // "3" give "LEVEL 3".
    localized.SetString({"UI", "level", {"3"}});
    EXPECT_EQ(text.GetText(), "LEVEL 3");
    int changes = 0;
    LocalizationSettings::SelectedLocaleChanged().Add([&](const Locale&) { ++changes; });
    EXPECT_TRUE(LocalizationSettings::SelectLocale("vi"));
    EXPECT_EQ(text.GetText(), "CẤP 3");
    localized.SetArguments({"12"});
    EXPECT_EQ(text.GetText(), "CẤP 12");
    // Selecting the current locale again succeeds but raises no event, so the count stays at one.
    EXPECT_TRUE(LocalizationSettings::SelectLocale("vi"));
    EXPECT_EQ(changes, 1);
    // An entry the locale lacks shows its key.
    EXPECT_EQ((LocalizedString{"UI", "play", {}}).GetLocalizedString(), "play");
    // A disabled text no longer follows.
    localized.SetEnabled(false);
    // Had the text still followed, it would now read "LEVEL 12".
    LocalizationSettings::SelectLocale("de");
    EXPECT_EQ(text.GetText(), "CẤP 12");
}

TEST_F(LocalizationTest, AnUnknownLocaleIsAnErrorAndChangesNothing) {
    testsupport::TestWorld world;
    LogCapture capture;
    // The comparison is case sensitive: "EN" does not find "en".
    for (const char* code : {"fr", "EN", ""}) {
        EXPECT_FALSE(LocalizationSettings::SelectLocale(code));
        ASSERT_FALSE(capture.Entries().empty());
        EXPECT_EQ(capture.Entries().back().Kind, LogKind::Error);
        EXPECT_EQ(capture.Entries().back().Text,
                  std::string("Locale ") + code + " not found. Please check your Localization Settings.");
    }
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->Code, "en");
}

TEST_F(LocalizationTest, ANewWorldStartsAtTheStartupLocale) {
    {
        // The inner scope ends this world before the next one is made, so "de" is dropped with it.
        testsupport::TestWorld world;
        LocalizationSettings::SelectLocale("de");
    }
    testsupport::TestWorld world;
    EXPECT_EQ(LocalizationSettings::SelectedLocale()->Code, "en");
}

TEST_F(LocalizationTest, FormatFillsOnlyTheArgumentsGiven) {
    // Only {0} and {1} have arguments. {2} is out of range, {x} is not a number and the last brace
    // never closes, so these stay in the text as written.
    EXPECT_EQ(FormatLocalized("{0} of {1} {2} {x} {", {"3", "5"}), "3 of 5 {2} {x} {");
}

TEST_F(LocalizationTest, BadFilesNameTheFileAndThePlace) {
    // Each case replaces or adds one file, and expected is a fragment the message must hold. A
    // repeated code is reported at its second place, index 1.
    const struct {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"locales.json", R"({"locales": [{"code": "en"}, {"code": "en"}], "startupLocale": "en"})",
         "locales[1]"},
        {"locales.json", R"({"locales": [{"code": "en"}], "startupLocale": "fr"})", "startupLocale"},
        {"locales.json", R"({"locales": [{"name": "x"}], "startupLocale": "x"})", "locales[0]"},
        {"tables/UI/fr.json", R"({"entries": {}})", "fr.json"},
        {"tables/UI/en.json", R"({"entries": {"a": 1}})", "en.json"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir bad{"localization-bad"};
        // A valid locale list goes in first so that the table cases get as far as their table. The
        // locales.json cases overwrite it with the next call.
        Write(bad.Path() / "locales.json", R"({"locales": [{"code": "en"}], "startupLocale": "en"})");
        Write(bad.Path() / c.file, c.text);
        try {
            LocalizationDatabase::LoadFolder(bad.Path());
            ADD_FAILURE() << c.text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
    // The failed loads kept what was loaded before.
    EXPECT_EQ(LocalizationSettings::AvailableLocales().size(), 3u);
}

}  // namespace
}  // namespace engine
