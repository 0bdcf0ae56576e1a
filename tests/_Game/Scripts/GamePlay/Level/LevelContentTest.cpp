// The authored levels: all thirty load and set up from their own templates, the list cycles past the
// last one, and every level is won under the game's own rules by a planned order of shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Character/MainCharacterSpawnPointController.h"
#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/Level/LevelController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPathController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "_Game/Scripts/UI/CanvasVictoryController.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "tests/_Game/support/LevelTestSupport.h"

namespace game {
namespace {

constexpr int kLevelCount = 30;
constexpr double kFrame = 1.0 / 60;
// A player takes a moment to aim each shot and the arrow flies for a while: the characters walk on
// (and pause at random) in between, so the seeds place them differently at every shot.
constexpr double kAimTime = 2.0;

// One shot of a plan: the character hit, the emoji, and the target this shot ticks (the test waits
// for it before the next shot), or -1 for the first shot of a couple, which ticks nothing alone.
struct Shot {
    const char* npc;
    const char* emoji;
    int ticks;
};
struct Plan {
    int level;
    std::vector<Shot> shots;
};
// The levels whose notes promise bystanders who react to a couple made by the planned shots.
const std::set<int> kBystanderLevels = {12, 16, 20, 23, 25, 27, 29, 30};

// The shot orders of assets/templates/levels/README.md, level by level.
const std::vector<Plan>& Plans() {
    static const std::vector<Plan> plans = {
        {1, {{"Npc1", "emoji_happy", 0}}},
        {2, {{"Npc5", "emoji_cry", 0}, {"Npc1", "emoji_happy", -1}, {"Npc2", "emoji_happy", 1}}},
        {3,
         {{"Npc3", "emoji_cool", 0},
          {"Npc1", "emoji_angry", -1},
          {"Npc2", "emoji_angry", 1},
          {"Npc5", "emoji_vomit", 2}}},
        {4, {{"Npc3", "emoji_cry", 0}, {"Npc1", "emoji_happy", -1}, {"Npc2", "emoji_happy", 1}}},
        {5, {{"Npc1", "emoji_cool", 0}, {"Npc4", "emoji_angry", 1}}},
        {6, {{"Npc1", "emoji_clown", -1}, {"Npc2", "emoji_clown", 0}, {"Npc3", "emoji_happy", 1}}},
        {7, {{"Npc1", "emoji_vomit", -1}, {"Npc2", "emoji_vomit", 1}, {"Npc3", "emoji_vomit", 0}}},
        {8, {{"Npc1", "emoji_happy", 0}, {"Npc2", "emoji_happy", 1}}},
        {9,
         {{"Npc1", "emoji_cool", 0},
          {"Npc5", "emoji_cry", 1},
          {"Npc3", "emoji_angry", -1},
          {"Npc4", "emoji_angry", 2}}},
        {10,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc3", "emoji_angry", -1},
          {"Npc4", "emoji_angry", 1}}},
        {11,
         {{"Npc1", "emoji_clown", -1},
          {"Npc2", "emoji_clown", 0},
          {"Npc3", "emoji_clown", 1},
          {"Npc4", "emoji_evil", 2}}},
        {12, {{"Npc1", "emoji_evil", -1}, {"Npc2", "emoji_evil", 0}, {"Npc5", "emoji_vomit", 1}}},
        {13,
         {{"Npc3", "emoji_cry", 0},
          {"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 1},
          {"Npc4", "emoji_angry", -1},
          {"Npc5", "emoji_angry", 2}}},
        {14,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc3", "emoji_happy", 1},
          {"Npc5", "emoji_clown", 2}}},
        {15,
         {{"Npc1", "emoji_angry", 0},
          {"Npc2", "emoji_angry", 1},
          {"Npc3", "emoji_cool", -1},
          {"Npc4", "emoji_cool", 2}}},
        {16,
         {{"Npc1", "emoji_evil", -1},
          {"Npc2", "emoji_evil", 0},
          {"Npc5", "emoji_vomit", 1},
          {"Npc7", "emoji_cry", 2}}},
        {17,
         {{"Npc1", "emoji_cry", 0},
          {"Npc3", "emoji_cry", 1},
          {"Npc5", "emoji_happy", -1},
          {"Npc6", "emoji_happy", 2}}},
        {18,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc3", "emoji_angry", -1},
          {"Npc4", "emoji_angry", 1},
          {"Npc5", "emoji_clown", -1},
          {"Npc6", "emoji_clown", 2}}},
        {19,
         {{"Npc1", "emoji_vomit", -1},
          {"Npc2", "emoji_vomit", 1},
          {"Npc4", "emoji_evil", -1},
          {"Npc5", "emoji_evil", 2},
          {"Npc3", "emoji_vomit", 0}}},
        {20,
         {{"Npc1", "emoji_clown", -1},
          {"Npc2", "emoji_clown", 0},
          {"Npc3", "emoji_happy", -1},
          {"Npc4", "emoji_happy", 1},
          {"Npc8", "emoji_angry", 2}}},
        {21,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc7", "emoji_cool", -1},
          {"Npc8", "emoji_cool", 1},
          {"Npc4", "emoji_cry", 2}}},
        {22,
         {{"Npc1", "emoji_clown", -1},
          {"Npc2", "emoji_clown", 1},
          {"Npc3", "emoji_clown", 0},
          {"Npc5", "emoji_angry", -1},
          {"Npc4", "emoji_angry", 2}}},
        {23,
         {{"Npc1", "emoji_evil", -1},
          {"Npc2", "emoji_evil", 0},
          {"Npc3", "emoji_cry", -1},
          {"Npc4", "emoji_cry", 1},
          {"Npc8", "emoji_cool", 2}}},
        {24,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc3", "emoji_happy", -1},
          {"Npc4", "emoji_happy", 1},
          {"Npc8", "emoji_vomit", 2}}},
        {25,
         {{"Npc1", "emoji_angry", -1},
          {"Npc2", "emoji_angry", 0},
          {"Npc6", "emoji_clown", -1},
          {"Npc7", "emoji_clown", 1},
          {"Npc5", "emoji_evil", 2}}},
        {26,
         {{"Npc1", "emoji_cry", 0},
          {"Npc4", "emoji_cry", 1},
          {"Npc7", "emoji_happy", -1},
          {"Npc8", "emoji_happy", 2}}},
        {27,
         {{"Npc1", "emoji_cool", -1},
          {"Npc2", "emoji_cool", 1},
          {"Npc3", "emoji_cool", 0},
          {"Npc7", "emoji_vomit", -1},
          {"Npc8", "emoji_vomit", 2}}},
        {28,
         {{"Npc1", "emoji_happy", 0},
          {"Npc2", "emoji_happy", 1},
          {"Npc4", "emoji_angry", -1},
          {"Npc5", "emoji_angry", 2}}},
        {29,
         {{"Npc1", "emoji_evil", -1},
          {"Npc2", "emoji_evil", 0},
          {"Npc7", "emoji_clown", -1},
          {"Npc8", "emoji_clown", 1},
          {"Npc3", "emoji_evil", 2}}},
        {30,
         {{"Npc1", "emoji_happy", -1},
          {"Npc2", "emoji_happy", 0},
          {"Npc4", "emoji_angry", -1},
          {"Npc5", "emoji_angry", 1},
          {"Npc3", "emoji_happy", 2}}},
    };
    return plans;
}

class LevelContentTest : public leveltest::LevelTest {
protected:
    static std::string TemplateOfLevelCopy() {
        LevelController* copy = Level().CurLevel();
        return copy && copy->GetGameObject().SourceTemplate() ? copy->GetGameObject().SourceTemplate()->Name()
                                                              : "";
    }
    static NpcController* Character(const std::string& name) {
        for (const auto& npc : Level().NpcControllers())
            if (npc && npc->GetGameObject().Name() == name) return npc.Get();
        return nullptr;
    }
    static float Flat(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // A character a player can hit alone: out of any couple and a metre clear of everyone else, so the
    // hit (which takes every character within 0.5 m) lands on it only.
    static bool Alone(const NpcController& npc) {
        if (npc.IsInCouple()) return false;
        const engine::Vector3 at = npc.MoveTransform()->Position();
        for (const auto& other : Level().NpcControllers())
            if (other && other.Get() != &npc && Flat(other->MoveTransform()->Position(), at) < 1.0f)
                return false;
        return true;
    }
    static bool VictoryOpen() {
        auto* panel = velmora::Obj::GetSingle<CanvasVictoryController>(true);
        return panel && panel->GetGameObject().ActiveSelf();
    }
    // Steps frames until done holds or timeout seconds have passed; adds the stepped time to spent.
    bool Run(const std::function<bool()>& done, double timeout, double& spent) {
        for (double t = 0; t < timeout; t += kFrame) {
            if (done()) return true;
            _world->Step(kFrame);
            spent += kFrame;
            for (const auto& npc : Level().NpcControllers())
                if (auto* veska = dynamic_cast<NpcVeskaController*>(npc.Get());
                    veska && veska->IsInReaction())
                    _sawReaction = true;
        }
        return done();
    }

    bool _sawReaction = false;
};

TEST_F(LevelContentTest, TheListHoldsTheThirtyLevelsInOrder) {
    std::vector<std::string> expected;
    for (int i = 1; i <= kLevelCount; ++i) expected.push_back("level_" + std::to_string(i));
    EXPECT_EQ(LevelList()->Levels(), expected);
    ASSERT_EQ(Plans().size(), static_cast<std::size_t>(kLevelCount));
    for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(Plans()[i].level, i + 1);
}

TEST_F(LevelContentTest, LevelsPastThirtyCycleThroughTheLastSixteen) {
    const struct {
        std::int64_t level;
        const char* expected;
    } cases[] = {{30, "level_30"}, {31, "level_30"}, {32, "level_15"}, {33, "level_16"}, {46, "level_29"},
                 {47, "level_30"}, {48, "level_15"}, {63, "level_30"}, {64, "level_15"}, {1000, "level_23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto prefab = LevelList()->GetLevelPrefab(c.level);
        ASSERT_TRUE(prefab);
        EXPECT_EQ(prefab->Name(), c.expected);
    }
    BootAtLevel(32);
    EXPECT_EQ(TemplateOfLevelCopy(), "level_15");
}

// What a designer must give every level beyond what the loader checks: its own template, a spawn
// point facing the characters, stop points on their paths (so characters really pause there), at
// most three targets (the HUD's row layouts), every target's emoji among the level's buttons and
// enough characters of each kind it names.
TEST_F(LevelContentTest, EveryLevelSetsUpFromItsOwnTemplateWithWhatItsTargetsNeed) {
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        BootAtLevel(n);
        EXPECT_EQ(TemplateOfLevelCopy(), "level_" + std::to_string(n));
        const auto spawns = engine::FindObjectsOfType<MainCharacterSpawnPointController>(false);
        ASSERT_FALSE(spawns.empty());
        const engine::Transform& spawn = spawns.front()->GetTransform();
        for (const auto& npc : Level().NpcControllers()) {  // the player faces every character at the start
            const engine::Vector3 to = npc->MoveTransform()->Position() - spawn.Position();
            EXPECT_GT(to.x * spawn.Forward().x + to.z * spawn.Forward().z, 5.0f)
                << npc->GetGameObject().Name();
        }
        const auto& emojis = Level().CurLevel()->LevelEmojiList();
        ASSERT_FALSE(emojis.empty());
        EXPECT_EQ(Level().RuntimeLevelData()->CurrentEmoji, emojis.front());
        const auto& targets = Targets();
        EXPECT_GE(targets.size(), 1u);
        EXPECT_LE(targets.size(), 3u);
        const auto paths = engine::FindObjectsOfType<NpcPathController>(false);
        EXPECT_EQ(paths.empty(), n == 1);  // the first level's characters stand; every other level walks
        for (auto* path : paths) {
            EXPECT_FALSE(path->StopPoints().empty());
            for (const auto& stop : path->StopPoints()) {
                engine::Vector3 nearest;
                float t = 0;
                EXPECT_TRUE(path->IsOnPath(stop->Position(), nearest, t)) << path->GetGameObject().Name();
            }
        }
        std::map<const NpcDataSO*, int> kinds;
        for (const auto& npc : Level().NpcControllers()) ++kinds[npc->NpcDataSo().get()];
        EXPECT_GE(Level().NpcControllers().size(), n == 1 ? 1u : 4u);
        for (const auto& target : targets) {
            EXPECT_NE(std::find(emojis.begin(), emojis.end(), target.EmojiDataSo), emojis.end());
            std::map<const NpcDataSO*, int> needed;
            for (const auto& kind : target.NpcDataSos) ++needed[kind.get()];
            for (const auto& [kind, count] : needed) EXPECT_GE(kinds[kind], count);
        }
    }
}

// Level 3 of the shipped list is the tutorial-hand level: the hand shows when play first starts there
// and not when the level is played again on the same installation.
TEST_F(LevelContentTest, LevelThreeShowsTheTutorialHandOnce) {
    auto& world = BootAtLevel(3);
    AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
    EXPECT_EQ(TemplateOfLevelCopy(), "level_3");
    Level().ToPlay();
    EXPECT_TRUE(Hud().HandTut()->ActiveSelf());
    Level().ToHome();
    world.StepFrames(1);
    ASSERT_EQ(TemplateOfLevelCopy(), "level_3");
    Level().ToPlay();
    EXPECT_FALSE(Hud().HandTut()->ActiveSelf());
}

// The order puzzles bite: a character keeps the emoji of its hit, so the one the notes say to shoot
// last, shot first, steals the next character hit with that emoji into a couple no target asks for.
TEST_F(LevelContentTest, ShotInTheWrongOrderTheKeptEmojiStealsTheNextPartner) {
    const struct {
        int level;
        const char* first;
        const char* second;
        const char* emoji;
        int lostTarget;  // the couple target the planned order would have ticked with the second shot
    } cases[] = {{7, "Npc3", "Npc1", "emoji_vomit", 1},
                 {14, "Npc3", "Npc1", "emoji_happy", 0},
                 {24, "Npc1", "Npc3", "emoji_happy", 1},
                 {26, "Npc1", "Npc9", "emoji_cry", 1},
                 {29, "Npc3", "Npc1", "emoji_evil", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::Random::InitState(1);
        BootAtLevel(c.level);
        AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
        Level().ToPlay();
        NpcController* first = Character(c.first);
        NpcController* second = Character(c.second);
        ASSERT_TRUE(first && second);
        double spent = 0;
        ASSERT_TRUE(Run([&] { return Alone(*first); }, 30.0, spent));
        Level().InvokeEmojiHitNpcEvent({Emoji(c.emoji), first->MoveTransform()->Position()});
        Run([] { return false; }, 1.5, spent);
        ASSERT_TRUE(Run([&] { return Alone(*second); }, 30.0, spent));
        Level().InvokeEmojiHitNpcEvent({Emoji(c.emoji), second->MoveTransform()->Position()});
        EXPECT_TRUE(Run([&] { return second->IsPairedWith(*first); }, 20.0, spent));
        // The stolen couple meets, performs and parts without ticking the couple target.
        EXPECT_TRUE(Run([&] { return !first->IsHaveEmoji() && !second->IsHaveEmoji(); }, 30.0, spent));
        EXPECT_FALSE(Targets()[c.lostTarget].IsOk);
        EXPECT_FALSE(Level().IsWin());
    }
}

class LevelWinTest : public LevelContentTest, public ::testing::WithParamInterface<int> {};

// Each level is played from the start of play with the planned shots, each a hit event at the chosen
// character's position once it stands clear; the characters walk, pause, pair and react on their
// own. The win must come well within two minutes of game time, and nothing is ticked after it.
TEST_P(LevelWinTest, ThePlannedShotsWinItWithEverySeed) {
    const Plan& plan = Plans().at(GetParam() - 1);
    ASSERT_EQ(plan.level, GetParam());
    for (std::int32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        BootAtLevel(plan.level);
        AdsManager::INTER_DRAG_TO_MOVE_ENABLED = false;
        Level().ToPlay();
        ASSERT_TRUE(Level().IsPlay());
        const auto& buttons = Level().CurLevel()->LevelEmojiList();
        double spent = 0;
        _sawReaction = false;
        for (const Shot& shot : plan.shots) {
            SCOPED_TRACE(std::string(shot.npc) + " " + shot.emoji);
            NpcController* npc = Character(shot.npc);
            ASSERT_NE(npc, nullptr);
            const auto emoji = Emoji(shot.emoji);
            ASSERT_NE(std::find(buttons.begin(), buttons.end(), emoji), buttons.end());
            Run([] { return false; }, kAimTime, spent);
            ASSERT_TRUE(Run([&] { return Alone(*npc); }, 30.0, spent));
            Level().InvokeEmojiHitNpcEvent({emoji, npc->MoveTransform()->Position()});
            EXPECT_EQ(npc->CurrentEmoji(), emoji);
            if (shot.ticks >= 0) {
                ASSERT_LT(static_cast<std::size_t>(shot.ticks), Targets().size());
                ASSERT_TRUE(Run([&] { return Targets()[shot.ticks].IsOk; }, 30.0, spent));
            }
        }
        EXPECT_TRUE(Level().IsWin());
        EXPECT_LT(spent, 90.0);
        if (kBystanderLevels.count(plan.level)) {
            EXPECT_TRUE(_sawReaction);
        }
        const std::size_t ticked = Events("target_ticked").size();
        EXPECT_EQ(ticked, Targets().size());
        _world->Simulate(10.0);  // couples still performing and bystanders reacting report nothing more
        EXPECT_EQ(Events("target_ticked").size(), ticked);
        EXPECT_TRUE(VictoryOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelWinTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game
