#pragma once
// The running level's tests: the game scene booted to its first level, a test level of characters
// that only record what the level asks of them; a test ad network (tests/support/TestAds.h) holds
// interstitials open where a test needs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "_Game/Scripts/AdsManager.h"
#include "_Game/Scripts/Anal/GameEventLog.h"
#include "_Game/Scripts/GamePlay/Emoji/EmojiListDataSO.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "_Game/Scripts/UI/CanvasGamePlayController.h"
#include "_Game/Scripts/UI/UICoinController.h"
#include "_Game/Scripts/User/UserManager.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFile.h"
#include "tests/_Game/support/GameTestWorld.h"
#include "tests/support/TestAds.h"
#include "velmora/Core/Obj/Obj.h"

namespace leveltest {

// A character that records the level's calls and whose emoji and couple state a test sets.
class TestNpc : public game::NpcController {
public:
    struct CoupleCall {
        engine::Vector3 To;
        engine::Vector3 LookAt;
        game::NpcController* Other;
        bool TriggerEventWhenMeet;
    };
    std::vector<CoupleCall> Calls;
    static inline std::vector<std::string> Order;

    void ToCouple(engine::Vector3 to, engine::Vector3 lookAt, engine::Handle<game::NpcController> other,
                  bool triggerEventWhenMeet) override {
        Calls.push_back({to, lookAt, other.Get(), triggerEventWhenMeet});
        Order.push_back(GetGameObject().Name() + " couple");
        _isInCouple = true;  // paired as a character is, so the couple's watch knows the pair
        _couplePartner = other;
    }
    void CancelCoupleAction() override {
        Order.push_back(GetGameObject().Name() + " cancel");
        _isInCouple = false;
    }
    void SetEmoji(std::shared_ptr<game::EmojiDataSO> emoji) { _currentEmoji = std::move(emoji); }
    void SetDoingCoupleAction(bool doing) { _isDoingCoupleAction = doing; }

    static void AuthoredFields(engine::FieldList<TestNpc>& fields) { AddBaseFields(fields); }
};

// A man at the origin, a woman 4 m along x and a boy 4 m along z, the player's spawn point 20 m
// behind them; two single targets for a crying woman, then a happy couple of a man and a woman.
inline constexpr const char* kTestLevel = R"({"template":"test_level","root":{
  "components":[{"type":"LevelController","fields":{
    "_levelEmojiList":["emoji_happy","emoji_cry"],
    "_levelTargetInfo":{"LevelTargetDatas":[
      {"EmojiDataSo":"emoji_cry","NpcDataSos":["npc_woman"]},
      {"EmojiDataSo":"emoji_cry","NpcDataSos":["npc_woman"]},
      {"EmojiDataSo":"emoji_happy","NpcDataSos":["npc_man","npc_woman"]}]}}}],
  "children":[
    {"name":"Man","components":[{"type":"TestNpc","fields":{"_npcData":"npc_man","_moveTransform":{"object":"Man"}}}]},
    {"name":"Woman","position":[4,0,0],"components":[{"type":"TestNpc","fields":{"_npcData":"npc_woman","_moveTransform":{"object":"Woman"}}}]},
    {"name":"Boy","position":[0,0,4],"components":[{"type":"TestNpc","fields":{"_npcData":"npc_boy","_moveTransform":{"object":"Boy"}}}]},
    {"name":"SpawnPoint","position":[0,0,-20],"components":[{"type":"MainCharacterSpawnPointController"}]}]}})";

class LevelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TestNpc::Order.clear();  // the test's own trace of character calls
        engine::ComponentRegistry::Register<TestNpc>("TestNpc");
        auto level = engine::TemplateFiles::Read(kTestLevel, "test_level.json");
        engine::TemplateLibrary::Register("test_level",
                                          [level](engine::GameObject& root) { level->Build(root); });
    }
    void TearDown() override {
        GameTest::TearDown();
        TestNpc::Order.clear();
    }

    // The game booted with the record at `level`, up to its running level's set-up.
    testsupport::TestWorld& BootAtLevel(std::int32_t level = 1) {
        auto& world = BootGame();
        Record().LevelData.CurrentLevel = level;
        world.StepFrames(1);
        EXPECT_NE(game::GamePlayManager::Ins.Get(), nullptr);
        return world;
    }
    // The same, playing the test level.
    testsupport::TestWorld& BootTestLevel(std::int32_t level = 1) {
        LevelList()->SetLevels({"test_level"});
        return BootAtLevel(level);
    }

    static std::shared_ptr<game::LevelListDataSO> LevelList() {
        return engine::AssetDatabase::Find<game::LevelListDataSO>("level_list");
    }
    static std::shared_ptr<game::EmojiDataSO> Emoji(const std::string& name) {
        return engine::AssetDatabase::Find<game::EmojiDataSO>(name);
    }
    static std::shared_ptr<game::NpcDataSO> Kind(const std::string& name) {
        return engine::AssetDatabase::Find<game::NpcDataSO>(name);
    }
    static game::GamePlayManager& Level() { return *game::GamePlayManager::Ins.Get(); }
    static game::CanvasGamePlayController& Hud() {
        return *velmora::Obj::GetSingle<game::CanvasGamePlayController>(true);
    }
    static game::UserData& Record() { return game::UserManager::Ins->UserData(); }
    static std::vector<game::LevelTargetData>& Targets() {
        return Level().CurLevel()->LevelTargetInfo().LevelTargetDatas;
    }
    static TestNpc& Npc(const std::string& name) {
        for (const auto& npc : Level().NpcControllers())
            if (npc && npc->GetGameObject().Name() == name) return *static_cast<TestNpc*>(npc.Get());
        throw std::logic_error("no character " + name);
    }
    static engine::Handle<game::NpcController> H(game::NpcController& npc) {
        return engine::Handle<game::NpcController>(&npc);
    }
    static std::vector<game::GameEventLogEntry> Events(const std::string& name) {
        std::vector<game::GameEventLogEntry> out;
        for (const auto& e : game::GameEventLog::Entries())
            if (e.Event == name) out.push_back(e);
        return out;
    }
};

}  // namespace leveltest
