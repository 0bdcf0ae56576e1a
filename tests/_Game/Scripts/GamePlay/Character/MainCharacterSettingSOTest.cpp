#include "_Game/Scripts/GamePlay/Character/MainCharacterSettingSO.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/render/Screen.h"
#include "tests/_Game/support/GameTestWorld.h"

namespace game {
namespace {

class MainCharacterSettingSOTest : public gametest::GameTest {
protected:
    void TearDown() override {
        engine::Screen::SetProfile(engine::ScreenProfile{});
        GameTest::TearDown();
    }
};

// The authored curve is straight between its keys (each key's slopes are those of its two segments),
// so its value at any width is plain arithmetic: 1.2 at 2 in, 1.0 at 3 in, 0.7 at 6 in, 0.5 at 10 in,
// held beyond the ends.
TEST_F(MainCharacterSettingSOTest, TheSensitivityFollowsTheScreenWidthInInches) {
    auto setting = engine::AssetDatabase::Find<MainCharacterSettingSO>("main_character_setting");
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->RotateXSpeed(), 2700.0f);
    EXPECT_EQ(setting->RotateYSpeed(), 1800.0f);
    struct Case {
        const char* name;
        int width;
        float dpi;
        float expected;
    };
    const Case cases[] = {
        {"the default phone, 1080 px at 420 DPI (2.571 in)", 1080, 420,
         1.2f - 0.2f * (1080.0f / 420.0f - 2.0f)},
        {"a tablet, 1536 px at 320 DPI (4.8 in)", 1536, 320, 1.0f - 0.1f * (4.8f - 3.0f)},
        {"exactly on a key, 1800 px at 300 DPI (6 in)", 1800, 300, 0.7f},
        {"no DPI reported counts 160: 480 px is 3 in", 480, 0, 1.0f},
        {"narrower than the first key (1.5 in)", 600, 400, 1.2f},
        {"wider than the last key (12 in)", 3000, 250, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScreenProfile profile;
        profile.Width = c.width;
        profile.Dpi = c.dpi;
        engine::Screen::SetProfile(profile);
        EXPECT_NEAR(setting->GetMulSensorBaseOnScreenWidth(), c.expected, 1e-5f);
    }
}

TEST_F(MainCharacterSettingSOTest, ABadSettingIsRefusedAtItsPlaceAndLeavesTheAssetAsItWas) {
    struct Case {
        const char* name;
        const char* fields;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"a key without a value", R"({"_rotateSensorCurve":[{"time":1,"value":2},{"time":3}]})",
         "_rotateSensorCurve[1].value", "needs its 'value'"},
        {"two keys at one time", R"({"_rotateSensorCurve":[{"time":1,"value":2},{"time":1,"value":3}]})",
         "_rotateSensorCurve[1]", "two curve keys"},
        {"a misspelt key field", R"({"_rotateSensorCurve":[{"time":1,"value":2,"tangent":0}]})",
         "_rotateSensorCurve[0].tangent", "no field 'tangent'"},
        {"a curve that is no list", R"({"_rotateSensorCurve":{"time":1}})", "_rotateSensorCurve",
         "expected an array"},
        {"a speed that is text", R"({"_rotateXSpeed":"fast"})", "_rotateXSpeed", "expected"},
        {"an unknown field", R"({"_rotateZSpeed":1})", "_rotateZSpeed", "no field '_rotateZSpeed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainCharacterSettingSO setting;
        setting.ReadFields(nlohmann::ordered_json::parse(
            R"({"_rotateSensorCurve":[{"time":0,"value":1}],"_rotateXSpeed":5,"_rotateYSpeed":6})"));
        try {
            setting.ReadFields(nlohmann::ordered_json::parse(c.fields));
            ADD_FAILURE() << "read";
        } catch (const engine::JsonError& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
        EXPECT_EQ(setting.RotateXSpeed(), 5.0f);
        EXPECT_EQ(setting.RotateYSpeed(), 6.0f);
        EXPECT_EQ(setting.RotateSensorCurve().Length(), 1);
    }
}

}  // namespace
}  // namespace game
