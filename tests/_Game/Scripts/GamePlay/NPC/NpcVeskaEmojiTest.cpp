// The concrete character's emoji states: taking a hit, its report after 1 s, pairing with a
// character carrying the same emoji, the couple's meeting points, action and end, the watch that
// cancels a broken couple, and bystanders' reactions. A small running level stands in for the real
// one: it lists the characters, makes couples with NpcCouple and records what it is told.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/NPC/NpcCouple.h"
#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "tests/_Game/Scripts/GamePlay/NPC/NpcTestScene.h"
#include "velmora/Core/Audio/AudioManager.h"

namespace npctest {
namespace {

using game::NpcController;
using game::NpcVeskaController;

// Twenty frames a second turn the expected moments into whole frames: 0.75 s is 15, 1.25 s is 25,
// 4 s is 80. That is why many checks can ask for 1e-6; a step that does not divide these times
// would need wider tolerances.
constexpr double Dt = 0.05;

// One call the level received. Second stays empty for a single report, and Emoji is empty when the
// call came without one.
struct Report {
    std::string First;
    std::string Second;
    std::string Emoji;
    double At = 0;
};

class TestLevel : public engine::Behaviour, public game::NpcLevel {
public:
    // Handles, not owners, and their order matters: a character looking for a match takes the
    // first suitable entry, so the order of the Add calls decides the pairs.
    std::vector<engine::Handle<NpcController>> Characters;
    std::vector<Report> Made, Singles, Couples;

    const std::vector<engine::Handle<NpcController>>& NpcControllers() const override { return Characters; }
    void MakeCouple(NpcController& npc1, NpcController& npc2) override {
        // Recorded before the couple is formed, so the entry holds the emoji npc1 carried going
        // in.
        Made.push_back({Name(npc1), Name(npc2), Emoji(npc1), engine::Time::TimeAsDouble()});
        game::NpcCouple::MakeCouple(npc1, npc2, *this);
    }
    void TriggerEmoji(NpcController& npc, const std::shared_ptr<game::EmojiDataSO>& emoji) override {
        Singles.push_back({Name(npc), "", emoji ? emoji->Name() : "", engine::Time::TimeAsDouble()});
    }
    void TriggerCoupleSuccess(NpcController& npc1, NpcController& npc2,
                              const std::shared_ptr<game::EmojiDataSO>& emoji) override {
        // Bystanders are told before the report is recorded, so a test that waits for Couples to
        // fill finds their reactions already begun. The list also holds the couple itself, which
        // ReactToCouple has to leave alone. A handle that yields null drops out at the cast.
        for (const auto& handle : Characters)
            if (auto* bystander = dynamic_cast<NpcVeskaController*>(handle.Get()))
                bystander->ReactToCouple(npc1, npc2, npc1.CurrentEmoji());
        Couples.push_back({Name(npc1), Name(npc2), emoji ? emoji->Name() : "", engine::Time::TimeAsDouble()});
    }

private:
    static std::string Name(const NpcController& npc) { return npc.GetGameObject().Name(); }
    static std::string Emoji(const NpcController& npc) {
        return npc.CurrentEmoji() ? npc.CurrentEmoji()->Name() : "";
    }
};

// A kind built by Settings knows just these, so a test that hits with another emoji must add it
// here first.
const char* const AllEmojis[] = {"emoji_angry", "emoji_clown", "emoji_cool", "emoji_cry",
                                 "emoji_evil",  "emoji_happy", "emoji_vomit"};

// One set of values shared by all emojis of a kind. The default kind is male, so a couple of two
// defaults draws on MaleMale, and emptying that list is how a test gets a bystander with nothing
// to play.
struct SettingSpec {
    // Seconds from the hit to the end of a lone character's routine, which the lone-hit test
    // measures as 4.0.
    float Duration = 4;
    float Meet = 0.5f;
    std::vector<std::string> MaleMale{"react_shock"};
    std::vector<std::string> FemaleMale{"react_point"};
    std::vector<std::string> FemaleFemale{};
    std::vector<std::string> Without{};  // emojis the kind has no setting for
};

Json Settings(const SettingSpec& spec) {
    Json list = Json::array();
    for (const char* emoji : AllEmojis) {
        // A left-out emoji gets no entry at all, which differs from an entry with empty lists: a
        // bystander logs an error in the first case and quietly ignores the couple in the second.
        if (std::find(spec.Without.begin(), spec.Without.end(), emoji) != spec.Without.end()) continue;
        list.push_back({{"NpcEmojiType", emoji},
                        {"Duration", spec.Duration},
                        {"MeetFarAwayFromCenter", spec.Meet},
                        {"AnimReactToMaleMaleCouple", spec.MaleMale},
                        {"AmimReactToFemaleMaleCouple", spec.FemaleMale},
                        {"AnimReactToFemaleFemaleCouple", spec.FemaleFemale}});
    }
    return {{"NpcEmojiSettingDataList", list}};
}

class NpcVeskaEmojiTest : public NpcTest {
protected:
    // The world is booted before anything is placed in it. The kind is made once: tests that call
    // BootEmpty again rebuild the level but go on using "man".
    void SetUp() override {
        NpcTest::SetUp();
        BootEmpty();
        // A fixed seed keeps random draws the same from run to run.
        engine::Random::InitState(3);
        MakeKind("man", {{"IsMale", true}, {"_npcEmojiSettingInfo", Settings({})}});
        engine::GameObject& holder = engine::GameObject::Create("level");
        // A plain pointer into the current world. A test that boots again must create a new level,
        // store it here and call SetRunning, as the looping tests do, or Add would go on using the
        // previous world's level.
        _level = &holder.AddComponent<TestLevel>();
        game::NpcLevel::SetRunning(*_level);
    }

    // A character standing at home (no path) at `position`, listed by the running level.
    NpcVeskaController& Add(const std::string& name, Vector3 position, const std::string& kind = "man") {
        // With an empty Path the character is home already, so it stays where it is put until an
        // emoji moves it, and the distances in the tests hold.
        NpcVeskaController& npc = Spawn({.Name = name, .Position = position, .Kind = kind, .Path = {}});
        _level->Characters.emplace_back(&npc);
        return npc;
    }
    static std::shared_ptr<game::EmojiDataSO> Emoji(const char* name) {
        return engine::AssetDatabase::Find<game::EmojiDataSO>(name);
    }
    static void Hit(const char* emoji, Vector3 where) {
        // The event carries only a place, and each character judges by distance whether the hit is
        // its own. It takes effect within the call, so tests check the outcome without running a
        // frame first.
        game::GamePlayManager::EmojiHitNpcEvent.Invoke({Emoji(emoji), where});
    }
    // Looks at direct children, which is where the template puts the extras. ActiveSelf reads the
    // child's own switch, so the state of its parents has no part in the answer. An unknown name
    // fails the test instead of passing as hidden.
    static bool ExtraShown(const NpcVeskaController& npc, const char* extra) {
        engine::Transform& node = npc.GetTransform();
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            if (node.GetChild(i).GetGameObject().Name() == extra)
                return node.GetChild(i).GetGameObject().ActiveSelf();
        ADD_FAILURE() << "no extra " << extra;
        return false;
    }
    double Now() const { return engine::Time::TimeAsDouble(); }
    testsupport::TestWorld& World() { return *_world; }

    TestLevel* _level = nullptr;
};

TEST_F(NpcVeskaEmojiTest, AHitTakesEffectOnlyBelowHalfAMetreHorizontallyWhateverTheHeight) {
    struct Case {
        Vector3 Where;
        bool Takes;
    };
    // The limit is strict and leaves y out: (0.49, 3, 0) counts as 0.49 m and takes. (0.3, 0, 0.4)
    // gives the square root of 0.09 + 0.16, the half metre itself, and does not, although x and z
    // are each below the limit.
    for (const Case& c : {Case{{0.49f, 3, 0}, true}, Case{{0, -4, 0.49f}, true}, Case{{0.5f, 0, 0}, false},
                          Case{{0.3f, 0, 0.4f}, false}}) {
        SCOPED_TRACE(c.Where.x);
        BootEmpty();
        engine::GameObject& holder = engine::GameObject::Create("level");
        _level = &holder.AddComponent<TestLevel>();
        game::NpcLevel::SetRunning(*_level);
        NpcVeskaController& npc = Add("A", {0, 0, 0});
        // One frame for Start and one for the walk to begin. ShouldWalk is true by then, so a miss
        // can be told from a hit that stops the character.
        World().StepFrames(2, Dt);
        Hit("emoji_happy", c.Where);
        EXPECT_EQ(npc.IsInEmoji(), c.Takes);
        EXPECT_EQ(npc.CurrentEmoji() == Emoji("emoji_happy"), c.Takes);
        EXPECT_EQ(npc.ShouldWalk(), !c.Takes);
    }
}

TEST_F(NpcVeskaEmojiTest, AHitCharacterReportsItsEmojiAfterOneSecondThenWalksOnWithIt) {
    for (const char* emoji : {"emoji_happy", "emoji_angry", "emoji_evil"}) {
        SCOPED_TRACE(emoji);
        NpcVeskaController& npc = Add(emoji, {0, 0, 0});
        World().StepFrames(2, Dt);
        // The pass before left two reports behind, which would satisfy the wait below at once.
        _level->Singles.clear();
        const double hit = Now();
        Hit(emoji, {0, 0, 0});
        EXPECT_TRUE(npc.IsLookAtPosition() == false) << "no main camera: it does not turn";
        const bool evil = std::string(emoji) == "emoji_evil";
        EXPECT_EQ(ExtraShown(npc, "EvilTransform"), evil);
        EXPECT_EQ(ExtraShown(npc, "EvilWeapon"), evil);
        World().RunUntil([&] { return !_level->Singles.empty(); }, 2.0, Dt);
        // The wait above gives up after 2 s, so the size is asserted before the first entry is
        // read.
        ASSERT_EQ(_level->Singles.size(), 1u);
        EXPECT_EQ(_level->Singles[0].Emoji, emoji);
        EXPECT_NEAR(_level->Singles[0].At - hit, 1.0, 1e-6);
        EXPECT_TRUE(npc.IsInEmoji());
        World().RunUntil([&] { return !npc.IsInEmoji(); }, 5.0, Dt);
        EXPECT_NEAR(Now() - hit, 4.0, 1e-6);  // the kind's Duration for the emoji
        EXPECT_TRUE(npc.ShouldWalk());
        EXPECT_EQ(npc.CurrentEmoji(), Emoji(emoji));
        EXPECT_FALSE(ExtraShown(npc, "EvilTransform"));
        // The emoji it carries, again while walking: the whole routine runs again.
        Hit(emoji, npc.GetTransform().Position());
        EXPECT_TRUE(npc.IsInEmoji());
        // The delay starts anew with the second hit, so its report falls due at the end of this
        // second.
        World().Simulate(1.0, Dt);
        EXPECT_EQ(_level->Singles.size(), 2u);
        npc.GetGameObject().Parent()->SetActive(false);  // out of the way of the next one
        _level->Characters.clear();
    }
}

TEST_F(NpcVeskaEmojiTest, AKindWithoutASettingForTheEmojiLogsAnErrorAndShowsNothing) {
    MakeKind("no_happy", {{"_npcEmojiSettingInfo", Settings({.Without = {"emoji_happy"}})}});
    NpcVeskaController& npc = Add("A", {0, 0, 0}, "no_happy");
    World().StepFrames(2, Dt);
    // Opened after the character has started, so the counts cover the hit and what follows, not
    // the set-up.
    engine::LogCapture log;
    Hit("emoji_happy", {0, 0, 0});
    ASSERT_EQ(log.Count(engine::LogKind::Error), 1u);
    const std::string text = log.Entries().back().Text;
    EXPECT_NE(text.find("no_happy"), std::string::npos) << text;
    EXPECT_NE(text.find("emoji_happy"), std::string::npos) << text;
    // The emoji is taken and the walk stopped although no routine starts, so the character stands
    // there carrying an emoji while IsInEmoji stays false.
    EXPECT_EQ(npc.CurrentEmoji(), Emoji("emoji_happy"));
    EXPECT_FALSE(npc.ShouldWalk());
    EXPECT_FALSE(npc.IsInEmoji());
    // Twice the time a report needs, so an empty list shows that the routine never ran, not that
    // it was slow.
    World().Simulate(2.0, Dt);
    EXPECT_TRUE(_level->Singles.empty());
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u);
}

TEST_F(NpcVeskaEmojiTest, CharactersWithTheSameEmojiPairWithinTwentyMetres) {
    struct Case {
        float Apart;
        bool Pairs;
    };
    // The range is strict as well: 19.9 m pairs and 20.0 m does not. Each case gets its own world,
    // so characters of the first cannot be candidates in the second.
    for (const Case& c : {Case{19.9f, true}, Case{20.0f, false}}) {
        SCOPED_TRACE(c.Apart);
        BootEmpty();
        engine::GameObject& holder = engine::GameObject::Create("level");
        _level = &holder.AddComponent<TestLevel>();
        game::NpcLevel::SetRunning(*_level);
        NpcVeskaController& a = Add("A", {0, 0, 0});
        NpcVeskaController& b = Add("B", {c.Apart, 0, 0});
        World().StepFrames(2, Dt);
        const double hit = Now();
        Hit("emoji_happy", {0, 0, 0});
        Hit("emoji_happy", {c.Apart, 0, 0});
        // Six seconds outlast the 4 s routine, so the 20 m case also rules out a pairing after the
        // two have gone back to walking with the emoji.
        World().RunUntil([&] { return !_level->Made.empty(); }, 6.0, Dt);
        if (!c.Pairs) {
            EXPECT_TRUE(_level->Made.empty());
            continue;
        }
        ASSERT_EQ(_level->Made.size(), 1u);
        EXPECT_LE(_level->Made[0].At - hit, 0.1 + 1e-6);
        EXPECT_EQ(_level->Made[0].First, "A");  // its match routine looked first
        EXPECT_TRUE(a.IsInCouple() && b.IsInCouple());
        EXPECT_TRUE(a.IsPairedWith(b) && b.IsPairedWith(a));
        World().Simulate(2.0, Dt);
        EXPECT_TRUE(_level->Singles.empty()) << "paired within a second of the hit: no single report";
    }
}

// A searches first and the list reads A, Far, Near. Far at 10 m is in range and comes before Near
// at 2 m, so it is taken and Near stays alone with the same emoji. A search by distance would fail
// here.
TEST_F(NpcVeskaEmojiTest, TheFirstCandidateInTheLevelsListWinsNotTheNearest) {
    NpcVeskaController& a = Add("A", {0, 0, 0});
    NpcVeskaController& far = Add("Far", {10, 0, 0});
    NpcVeskaController& near = Add("Near", {0, 0, 2});
    World().StepFrames(2, Dt);
    for (Vector3 where : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(0, 0, 2)}) Hit("emoji_cool", where);
    World().Simulate(0.2, Dt);
    ASSERT_EQ(_level->Made.size(), 1u);
    EXPECT_TRUE(a.IsPairedWith(far));
    EXPECT_FALSE(near.IsInCouple());
}

TEST_F(NpcVeskaEmojiTest, MeetingPointsLieEachKindsMeetDistanceFromTheMidpoint) {
    MakeKind("far_meeter", {{"_npcEmojiSettingInfo", Settings({.Meet = 1.5f})}});
    NpcVeskaController& a = Add("A", {0, 0, 0});
    NpcVeskaController& b = Add("B", {10, 0, 0}, "far_meeter");
    World().StepFrames(2, Dt);
    Hit("emoji_happy", {0, 0, 0});
    Hit("emoji_happy", {10, 0, 0});
    // Asked before a frame passes, while both stand at their start. A stops its own 0.5 m short of
    // the middle, at 4.5, and B its own 1.5 m, at 6.5. After the walk the middle would lie at 5.5
    // instead.
    const game::CoupleMeeting meeting = game::NpcCouple::MeetingPoints(a, b);
    EXPECT_EQ(meeting.Middle, Vector3(5, 0, 0));
    EXPECT_EQ(meeting.First, Vector3(4.5f, 0, 0));
    EXPECT_EQ(meeting.Second, Vector3(6.5f, 0, 0));
    // That is 2.25 s for A and 1.75 s for B, so 3 s covers both walks and the short delay before
    // they pair.
    World().Simulate(3.0, Dt);  // A walks 4.5 m at 2 m/s, B 3.5 m
    EXPECT_EQ(a.GetTransform().Position(), Vector3(4.5f, 0, 0));
    EXPECT_EQ(b.GetTransform().Position(), Vector3(6.5f, 0, 0));
    EXPECT_TRUE(a.IsDoingCoupleAction() && b.IsDoingCoupleAction());

    // Two characters at one place both meet at it.
    b.GetTransform().SetPosition({4.5f, 0, 0});
    // With no distance between them there is no direction to step back along, so the meet
    // distances drop out and both points fall on the middle.
    const game::CoupleMeeting same = game::NpcCouple::MeetingPoints(a, b);
    EXPECT_EQ(same.First, Vector3(4.5f, 0, 0));
    EXPECT_EQ(same.Second, Vector3(4.5f, 0, 0));
}

TEST_F(NpcVeskaEmojiTest,
       TheFirstOfACoupleReportsOneSecondAfterItsArrivalAndBothEndFiveSecondsAfterTheirOwn) {
    NpcVeskaController& a = Add("A", {0, 0, 0});
    NpcVeskaController& b = Add("B", {4, 0, 0});
    World().StepFrames(2, Dt);
    Hit("emoji_angry", {0, 0, 0});
    Hit("emoji_angry", {4, 0, 0});
    World().RunUntil([&] { return !_level->Made.empty(); }, 1.0, Dt);
    const double made = _level->Made.at(0).At;
    // Both walk 1.5 m at 2 m/s: they arrive together, 0.75 s after the pairing.
    World().RunUntil([&] { return a.IsDoingCoupleAction(); }, 2.0, Dt);
    EXPECT_NEAR(Now() - made, 0.75, 1e-6);
    EXPECT_TRUE(b.IsDoingCoupleAction());
    EXPECT_TRUE(ExtraShown(a, "Boxing")) << "an angry couple boxes";
    World().RunUntil([&] { return !_level->Couples.empty(); }, 2.0, Dt);
    ASSERT_EQ(_level->Couples.size(), 1u);
    EXPECT_EQ(_level->Couples[0].First, "A");
    EXPECT_EQ(_level->Couples[0].Emoji, "emoji_angry");
    EXPECT_NEAR(_level->Couples[0].At - made, 0.75 + 1.0, 1e-6);
    World().RunUntil([&] { return !a.IsInCouple(); }, 5.0, Dt);
    EXPECT_NEAR(Now() - made, 0.75 + 5.0, 1e-6);
    EXPECT_FALSE(a.IsHaveEmoji());
    EXPECT_FALSE(b.IsInCouple());
    EXPECT_FALSE(b.IsHaveEmoji());
    // The extras are checked one frame after the end and the walk up to 1.4 s after that, so
    // neither is expected at the very moment the couple ends.
    World().Simulate(Dt, Dt);
    EXPECT_FALSE(ExtraShown(a, "Boxing"));
    EXPECT_FALSE(ExtraShown(b, "Boxing"));
    World().Simulate(1.4, Dt);
    EXPECT_TRUE(a.ShouldWalk() && b.ShouldWalk());
    EXPECT_EQ(_level->Couples.size(), 1u) << "only the first reports";
}

// B arrives at 1.25 s and ends at 6.25 s. A arrives at 6.25 s and would report at 7.25 s, when its
// partner has already dropped out. The 5 s between the arrivals exceed the 4 s that lie between a
// report and an end.
TEST_F(NpcVeskaEmojiTest, WhenTheSecondArrivesMoreThanFourSecondsEarlierTheFirstIsCancelledBeforeItsReport) {
    MakeKind("slow", {{"_moveSpeed", 0.4}, {"_npcEmojiSettingInfo", Settings({})}});
    NpcVeskaController& a = Add("A", {0, 0, 0}, "slow");  // 2.5 m at 0.4 m/s: 6.25 s
    NpcVeskaController& b = Add("B", {6, 0, 0});          // 2.5 m at 2 m/s: 1.25 s
    World().StepFrames(2, Dt);
    Hit("emoji_happy", {0, 0, 0});
    Hit("emoji_happy", {6, 0, 0});
    World().RunUntil([&] { return !_level->Made.empty(); }, 1.0, Dt);
    // The slow one has to be first, since only the first reports; with B first, the report would
    // come at 2.25 s, long before anything is cancelled.
    ASSERT_EQ(_level->Made.at(0).First, "A");
    const double made = _level->Made[0].At;
    World().RunUntil([&] { return !b.IsInCouple(); }, 8.0, Dt);
    EXPECT_NEAR(Now() - made, 1.25 + 5.0, 1e-6);
    World().StepFrames(1, Dt);
    EXPECT_FALSE(a.IsInCouple()) << "the watch saw B drop the emoji";
    EXPECT_FALSE(a.IsHaveEmoji());
    // Runs past 7.25 s, the moment at which A would have reported.
    World().Simulate(3.0, Dt);
    EXPECT_TRUE(_level->Couples.empty()) << "no success report, so no couple target";
}

TEST_F(NpcVeskaEmojiTest, AnOlderCouplesWatchNeverCancelsANewerCoupleOneOfItsPartnersJoined) {
    NpcVeskaController& a = Add("A", {0, 0, 0});
    NpcVeskaController& b = Add("B", {4, 0, 0});
    NpcVeskaController& c = Add("C", {0, 0, 5});
    World().StepFrames(2, Dt);
    Hit("emoji_happy", {0, 0, 0});
    Hit("emoji_happy", {4, 0, 0});
    // Pairing and the 0.75 s walk fit into one second, so A now stands at 1.5 and B at 2.5. The
    // metre between them keeps a hit on A from reaching B.
    World().Simulate(1.0, Dt);
    ASSERT_TRUE(a.IsPairedWith(b) && a.IsDoingCoupleAction());

    Hit("emoji_happy", a.GetTransform().Position());  // the couple's own emoji: ignored
    EXPECT_TRUE(a.IsPairedWith(b));
    EXPECT_TRUE(a.IsDoingCoupleAction());

    // A takes another emoji and, before the old watch looks again, pairs with C who carries it.
    Hit("emoji_cool", c.GetTransform().Position());
    Hit("emoji_cool", a.GetTransform().Position());
    EXPECT_FALSE(a.IsInCouple());
    // Called directly instead of waiting for a match routine, so the new couple exists before the
    // next frame. When the old watch then looks, it finds A with another partner and must cancel B
    // alone.
    _level->MakeCouple(a, c);
    World().StepFrames(1, Dt);
    EXPECT_TRUE(a.IsPairedWith(c)) << "the new couple stands";
    EXPECT_TRUE(c.IsPairedWith(a));
    EXPECT_FALSE(b.IsInCouple()) << "the old partner is cancelled";
    EXPECT_FALSE(b.IsHaveEmoji());
    // From (1.5, 0, 0) to (0, 0, 5) is 5.22 m; half of that less 0.5 m leaves 2.11 m, about 1.06 s
    // at 2 m/s.
    World().Simulate(1.5, Dt);  // each walks about 2.1 m to its new meeting point
    EXPECT_TRUE(a.IsDoingCoupleAction() && c.IsDoingCoupleAction());
}

TEST_F(NpcVeskaEmojiTest, BystandersWithinSevenMetresReactUntilTheCoupleEnds) {
    MakeKind("lingering", {{"_npcEmojiSettingInfo", Settings({.Duration = 10})}});
    MakeKind("mute", {{"_npcEmojiSettingInfo", Settings({.MaleMale = {}})}});
    MakeKind("no_happy", {{"_npcEmojiSettingInfo", Settings({.Without = {"emoji_happy"}})}});
    NpcVeskaController& a = Add("A", {0, 0, 0});
    NpcVeskaController& b = Add("B", {4, 0, 0});
    // Distances count from A where it reports: at its meeting point (1.5, 0, 0).
    NpcVeskaController& atSeven = Add("AtSeven", {1.5f, 0, 7}, "lingering");
    // Just outside. AtSeven stands at 7 m and does react, so this limit is inclusive, unlike the
    // half metre of a hit and the twenty metres of a pairing.
    NpcVeskaController& beyond = Add("Beyond", {1.5f, 0, -7.01f});
    // Mute is 3 m from the report, well in range, so its empty list alone keeps it still.
    // NoSetting is 3 m away too, which leaves its missing setting as the only cause.
    NpcVeskaController& mute = Add("Mute", {-1.5f, 0, 0}, "mute");
    NpcVeskaController& noSetting = Add("NoSetting", {1.5f, 0, 3}, "no_happy");
    World().StepFrames(2, Dt);
    Hit("emoji_happy", {0, 0, 0});
    Hit("emoji_happy", {4, 0, 0});
    engine::LogCapture log;
    World().RunUntil([&] { return !_level->Couples.empty(); }, 3.0, Dt);
    ASSERT_EQ(_level->Couples.size(), 1u) << "a bystander that cannot react does not stop the report";
    const double success = Now();
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_NE(log.Entries().at(0).Text.find("NoSetting"), std::string::npos);

    EXPECT_TRUE(atSeven.IsInReaction());
    EXPECT_FALSE(atSeven.ShouldWalk());
    EXPECT_TRUE(atSeven.IsLookAtPosition());
    // The middle of the couple, with A at 1.5 and B at 2.5.
    EXPECT_EQ(atSeven.LookAtPosition(), Vector3(2, 0, 0));
    for (NpcVeskaController* still : {&beyond, &mute, &noSetting, &a, &b}) {
        SCOPED_TRACE(still->GetGameObject().Name());
        EXPECT_FALSE(still->IsInReaction());
    }
    // This is still the point 3 m ahead of where it stands at home, along +z for a yaw of zero.
    EXPECT_EQ(mute.LookAtPosition(), Vector3(-1.5f, 0, 3)) << "an empty list: no reaction and no turn";
    EXPECT_TRUE(mute.ShouldWalk());

    // Its own Duration is 10 s, but the reaction ends with the couple, 4 s after the report.
    World().RunUntil([&] { return !atSeven.IsInReaction(); }, 8.0, Dt);
    // One frame of slack, because a bystander may notice the end of the couple a frame after it
    // happens.
    EXPECT_NEAR(Now() - success, 4.0, Dt + 1e-6);
    EXPECT_FALSE(a.IsInCouple());
    World().RunUntil([&] { return atSeven.ShouldWalk(); }, 3.0, Dt);
    EXPECT_LE(Now() - success, 4.0 + Dt + 2.0 + 1e-6);
}

// The audio manager is created in the world that the base SetUp booted, so a test here must not
// boot again without creating it anew.
class NpcVeskaCoupleSoundTest : public NpcVeskaEmojiTest {
protected:
    void SetUp() override {
        NpcVeskaEmojiTest::SetUp();
        auto setting = engine::AssetDatabase::Find<velmora::AudioSourceSettingSO>("npc_sfx_setting");
        ASSERT_TRUE(setting);
        engine::Instantiate(engine::Template::Make("AudioManager", [setting](engine::GameObject& root) {
            root.AddComponent<velmora::AudioManager>().infos = {{setting, 4, nullptr}};
        }));
        // Lets the pool get its first instances ready before a character asks for one.
        World().Step(0.1);
    }
    static std::string Clip(const NpcVeskaController& npc) {
        const auto& sounds = npc.AudioInstances();
        // Looks at the newest sound only. An empty result means no sound is held, while "?" means
        // an instance without a clip, so the two cannot be confused in a failure message.
        if (sounds.empty() || !sounds.back()) return "";
        const auto clip = sounds.back()->Source()->Clip();
        return clip ? clip->Name() : "?";
    }
};

TEST_F(NpcVeskaCoupleSoundTest, AHitPlaysItsEmojiSoundAndOnlyTheFirstOfACouplePlaysTheCoupleSound) {
    MakeKind(
        "sounding",
        {{"_npcEmojiSettingInfo", Settings({})}, {"KissSound", "npc_kiss"}, {"VimitSound", "npc_vomit"}});
    NpcVeskaController& a = Add("A", {0, 0, 0}, "sounding");
    NpcVeskaController& b = Add("B", {4, 0, 0}, "sounding");
    World().StepFrames(2, Dt);
    Hit("emoji_vomit", {0, 0, 0});
    World().Simulate(0.1, Dt);
    EXPECT_EQ(Clip(a), "npc_vomit_clip") << "0.1 s after the hit";

    // A leaves both the scene and the list, where it is the front entry because it was added
    // first. C can then take its place at the origin and be the only one hit there.
    a.GetGameObject().Parent()->SetActive(false);
    _level->Characters.erase(_level->Characters.begin());
    NpcVeskaController& c = Add("C", {0, 0, 0}, "sounding");
    World().StepFrames(2, Dt);
    Hit("emoji_happy", {0, 0, 0});
    Hit("emoji_happy", {4, 0, 0});
    World().RunUntil([&] { return c.IsDoingCoupleAction(); }, 2.0, Dt);
    ASSERT_TRUE(c.IsPairedWith(b));
    ASSERT_EQ(_level->Made.size(), 1u);
    // The roles are read from the record, so the test holds whichever of the two searched first.
    const NpcVeskaController& first = _level->Made[0].First == "B" ? b : c;
    const NpcVeskaController& second = &first == &b ? c : b;
    // Silent on arrival, with the couple sound due within the next 0.2 s. Without this check a
    // sound left over from the hit could be taken for it.
    EXPECT_EQ(Clip(first), "");
    World().Simulate(0.2, Dt);
    EXPECT_EQ(Clip(first), "npc_kiss_clip");
    EXPECT_EQ(Clip(second), "") << "the second of the couple stays quiet";
}

}  // namespace
}  // namespace npctest
