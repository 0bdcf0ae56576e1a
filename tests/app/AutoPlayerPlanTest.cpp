// The stand-in's plan on a level that a stray hit has blocked: the boy's single target needs him to
// be the only free carrier of vomit within pairing reach, and a man near him already carries vomit
// (as a shot meant for someone else leaves it). The only way on is to clear the man's emoji by
// a couple, whose end drops both partners' emojis; the stand-in must find that line and win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "app/AutoPlayer.h"
#include "app/HeadlessDisplay.h"
#include "engine/render/Screen.h"
#include "tests/_Game/Scripts/GamePlay/NPC/NpcTestScene.h"
#include "tests/_Game/support/LevelTestSupport.h"

namespace {

using engine::Vector3;
using npctest::Json;

constexpr double kDt = 1.0 / 120;  // the program's --fast frame

// A standing character of an authored kind with its body, as a level authors it.
Json Character(const std::string& name, Vector3 at, const std::string& kind) {
    Json character = npctest::CharacterTemplate(
        {.Name = name, .Position = at, .Yaw = 0, .Kind = kind, .Path = {}})["root"]["children"][0];
    character["components"].push_back(
        Json::parse(R"({"type":"CapsuleCollider","fields":{"center":[0,0.9,0],"radius":0.3,"height":1.8}})"));
    return character;
}

// A boy in front of the player, a man and a woman 6 m to his sides (all three within 20 m of one
// another); one target, a vomit boy; the given emoji buttons.
Json BlockedLevel(const std::vector<std::string>& buttons) {
    Json level = Json::parse(R"({"template":"blocked_level","root":{
      "components":[{"type":"LevelController","fields":{
        "_levelTargetInfo":{"LevelTargetDatas":[{"EmojiDataSo":"emoji_vomit","NpcDataSos":["npc_boy"]}]}}}],
      "children":[
        {"name":"SpawnPoint","position":[0,0,-12],"components":[{"type":"MainCharacterSpawnPointController"}]}]}})");
    level["root"]["components"][0]["fields"]["_levelEmojiList"] = buttons;
    auto& children = level["root"]["children"];
    children.push_back(Character("Boy", {0, 0, 0}, "npc_boy"));
    children.push_back(Character("Man", {6, 0, 2}, "npc_man"));
    children.push_back(Character("Woman", {-6, 0, 2}, "npc_woman"));
    return level;
}

class AutoPlayerPlanTest : public leveltest::LevelTest {
protected:
    void Load(const std::vector<std::string>& buttons) {
        auto level = engine::TemplateFiles::Read(BlockedLevel(buttons).dump(), "blocked_level.json");
        engine::TemplateLibrary::Register("blocked_level",
                                          [level](engine::GameObject& root) { level->Build(root); });
        LevelList()->SetLevels({"blocked_level"});
        engine::Screen::SetProfile(engine::ScreenProfile{});
        auto& world = BootGame();
        app::HeadlessDisplay::Install(world);
        ASSERT_TRUE(
            world.RunUntil([] { return game::GamePlayManager::Ins && Level().CurLevel(); }, 1.0, kDt));
        world.StepFrames(1, kDt);
    }
    // Gives a character an emoji the way a projectile landing at its feet does.
    static void Hit(const std::string& name, const std::string& emoji) {
        Level().InvokeEmojiHitNpcEvent({Emoji(emoji), Position(name)});
    }
    static Vector3 Position(const std::string& name) {
        for (const auto& npc : Level().NpcControllers())
            if (npc && npc->GetGameObject().Name() == name) return npc->GetTransform().Position();
        ADD_FAILURE() << "no character " << name;
        return {};
    }
    static const game::NpcController* Find(const std::string& name) {
        for (const auto& npc : Level().NpcControllers())
            if (npc && npc->GetGameObject().Name() == name) return npc.Get();
        return nullptr;
    }
    // Plays with the stand-in until the level is won or `seconds` of game time have passed.
    bool PlayUntilWon(double seconds) {
        app::AutoPlayer player;
        for (double t = 0; t < seconds; t += kDt) {
            if (Level().IsWin()) return true;
            player.Step();
            World().StepFrames(1, kDt);
        }
        return Level().IsWin();
    }
    testsupport::TestWorld& World() { return *_world; }
};

struct BlockedCase {
    const char* Name;
    std::vector<std::string> Buttons;
    // Emojis the characters carry before play, beside the man's stray vomit.
    std::vector<std::pair<std::string, std::string>> Carried;
};

const BlockedCase kBlockedCases[] = {
    // Happy is carried near the man, so neither emoji can be given to either carrier without a
    // pairing: he gets happy and pairs with the woman.
    {"TheBlockerTakesTheEmojiOfAFreeCarrierNearIt",
     {"emoji_vomit", "emoji_happy"},
     {{"Woman", "emoji_happy"}}},
    // No other emoji at all: a character near him takes vomit and pairs with him.
    {"ACharacterNearTheBlockerTakesItsEmoji", {"emoji_vomit"}, {}},
};

class AutoPlayerBlockedLevel : public AutoPlayerPlanTest, public testing::WithParamInterface<BlockedCase> {};

TEST_P(AutoPlayerBlockedLevel, TheBlockingCarrierIsClearedByACoupleAndTheLevelIsWon) {
    const BlockedCase& c = GetParam();
    Load(c.Buttons);
    for (const auto& [name, emoji] : c.Carried) Hit(name, emoji);
    Hit("Man", "emoji_vomit");
    World().StepFrames(1, kDt);
    ASSERT_EQ(Find("Man")->CurrentEmoji(), Emoji("emoji_vomit"));
    for (const auto& [name, emoji] : c.Carried) ASSERT_EQ(Find(name)->CurrentEmoji(), Emoji(emoji));
    ASSERT_FALSE(Find("Man")->IsInCouple());

    EXPECT_TRUE(PlayUntilWon(90));
    EXPECT_TRUE(Targets()[0].IsOk);
    // The man's vomit went with a couple of his, before the boy's tick.
    const auto couples = Events("couple_made");
    const auto ticks = Events("target_ticked");
    ASSERT_EQ(ticks.size(), 1u);
    ASSERT_FALSE(couples.empty());
    EXPECT_LT(couples[0].Time, ticks[0].Time);
    EXPECT_TRUE(couples[0].Field("npc1") == "npc_man" || couples[0].Field("npc2") == "npc_man");
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoPlayerBlockedLevel, testing::ValuesIn(kBlockedCases),
                         [](const testing::TestParamInfo<BlockedCase>& info) { return info.param.Name; });

}  // namespace
