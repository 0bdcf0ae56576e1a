/*
 * Checks that a bow's data asset ends up holding the template and sprite its JSON names, first on
 * the shipped content and then on temporary copies whose standard bow file is rewritten. A bow
 * whose template is missing or unnamed must make loading fail with a message that names the bow.
 */
#include "_Game/Scripts/GamePlay/Weapon/WeaponDataSO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "_Game/Scripts/GameContent.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Template.h"
#include "tests/_Game/support/ContentCopyTest.h"
#include "velmora/FrameworkStartup.h"

namespace game {
namespace {

class WeaponDataSOTest : public gametest::ContentCopyTest {
protected:
    WeaponDataSOTest() : ContentCopyTest("weapon-content") {}
    // The authored content copied, with the standard bow's file replaced by `bow`.
    std::filesystem::path CopyWithBow(const std::string& bow) {
        const auto copy = FreshCopy();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the caller loads the folder.
        std::ofstream(copy / "data/weapons/bow_standard.json", std::ios::trunc) << bow;
        return copy;
    }
};

TEST_F(WeaponDataSOTest, TheStandardBowNamesItsLoadedTemplateAndPicture) {
    GameContent::Load(EMOJI_SHOOTER_ASSETS_DIR);
    auto bow = engine::AssetDatabase::Find<WeaponDataSO>("bow_standard");
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->WeaponPrefab(), engine::TemplateLibrary::Find("BowStandard"));
    ASSERT_TRUE(bow->RenderSprite());
    EXPECT_EQ(bow->RenderSprite()->Name(), "bow_standard_sprite");
    EXPECT_FALSE(bow->IsSelected());  // no save record is live
}

TEST_F(WeaponDataSOTest, ABowWithoutALoadedTemplateIsAContentProblemNamingIt) {
    struct Case {
        const char* name;
        const char* fields;
        const char* expected;
    };
    // `IntId` merely fills the slot in the second case: the JSON built below has a comma after the
    // Guid, so some field must follow it.
    const Case cases[] = {
        {"a template that is not there", R"("WeaponPrefab": "BowMissing")",
         "data: the bow 'bow_standard' names the WeaponPrefab template 'BowMissing', which is not loaded"},
        {"no template named", R"("IntId": 0)", "data: the bow 'bow_standard' names no WeaponPrefab template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder =
            CopyWithBow(std::string(R"({"type":"WeaponDataSO","name":"bow_standard","fields":{)") +
                        R"("Guid":"3f6d2c1a-8b4e-4a57-9c2d-0e1f5a7b9c31",)" + c.fields + "}}");
        Clear();
        ExpectRefused(folder, {c.expected});
    }
}

}  // namespace
}  // namespace game
