// The partner search: the same answer as walking the level's list (the first match in the level's
// order, strictly less than 20 m), whether it runs on the grid (in the routines phase) or not.
#include "_Game/Scripts/GamePlay/NPC/NpcPairingGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using game::NpcController;
using game::NpcPairingGrid;

class Carrier : public NpcController {
public:
    void ToCouple(Vector3, Vector3, engine::Handle<NpcController>, bool) override {}
    void Carry(std::shared_ptr<game::EmojiDataSO> emoji) { _currentEmoji = std::move(emoji); }
    void SetInCouple(bool inCouple) { _isInCouple = inCouple; }
};

class Level : public engine::Behaviour, public game::NpcLevel {
public:
    std::vector<engine::Handle<NpcController>> Characters;
    const std::vector<engine::Handle<NpcController>>& NpcControllers() const override { return Characters; }
    void MakeCouple(NpcController&, NpcController&) override {}
    void TriggerEmoji(NpcController&, const std::shared_ptr<game::EmojiDataSO>&) override {}
    void TriggerCoupleSuccess(NpcController&, NpcController&,
                              const std::shared_ptr<game::EmojiDataSO>&) override {}
};

// Runs a piece of work once per frame from a routine, inside the routines phase.
class Driver : public engine::Behaviour {
public:
    std::function<void()> Work;
    bool SawPhase = false;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame{};
            SawPhase = engine::World::Current()->Routines().IsResuming();
            if (Work) Work();
        }
    }
};

// The rule itself, walked over the whole list: what the grid must always agree with.
NpcController* Reference(const NpcController& seeker, const Level& level) {
    const Vector3 position = seeker.GetTransform().Position();
    for (const auto& handle : level.Characters) {
        NpcController* other = handle.Get();
        if (!other || other == &seeker || !other->IsHaveEmoji() ||
            other->CurrentEmoji() != seeker.CurrentEmoji() || other->IsInCouple())
            continue;
        if (Vector3::Distance(other->GetTransform().Position(), position) < 20.0f) return other;
    }
    return nullptr;
}

class NpcPairingGridTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    Level& level = engine::GameObject::Create("level").AddComponent<Level>();
    Driver& driver = engine::GameObject::Create("driver").AddComponent<Driver>();
    std::shared_ptr<game::EmojiDataSO> happy = std::make_shared<game::EmojiDataSO>();
    std::shared_ptr<game::EmojiDataSO> angry = std::make_shared<game::EmojiDataSO>();

    void SetUp() override { world.StepFrames(1); }  // the driver's routine starts

    Carrier& Add(Vector3 at, const std::shared_ptr<game::EmojiDataSO>& emoji) {
        Carrier& c = engine::GameObject::Create("npc").AddComponent<Carrier>();
        c.GetTransform().SetPosition(at);
        c.Carry(emoji);
        level.Characters.emplace_back(&c);
        return c;
    }

    // The partner found for `seeker` on the grid, in the routines phase of one frame.
    NpcController* OnGrid(const NpcController& seeker) {
        NpcController* found = nullptr;
        driver.Work = [&] { found = NpcPairingGrid::FindPartner(seeker, level); };
        world.StepFrames(1);
        driver.Work = nullptr;
        EXPECT_TRUE(driver.SawPhase);
        return found;
    }
};

// The squared test agrees with the distance test for every distance near 20 m, in every direction.
TEST(NpcPairingDistance, TheSquaredTestDecidesExactlyAsTheDistanceDoes) {
    const Vector3 origins[] = {{0, 0, 0}, {100.25f, -3, 7.5f}, {-1234.5f, 0.1f, 98765.f}};
    const Vector3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0.48f, 0.6f, 0.64f}};
    int checked = 0;
    for (const Vector3& origin : origins)
        for (const Vector3& direction : directions) {
            float d = 20.0f;
            for (int step = 0; step < 64; ++step) d = std::nextafter(d, 0.0f);
            for (int step = 0; step < 128; ++step, d = std::nextafter(d, 100.0f)) {
                const Vector3 other = origin + direction * d;
                ASSERT_EQ(NpcPairingGrid::WithinMatchDistance(other, origin),
                          Vector3::Distance(other, origin) < 20.0f)
                    << d;
                ++checked;
            }
        }
    EXPECT_GT(checked, 0);
    // The limit is the last squared distance whose root is below 20.
    EXPECT_LT(std::sqrt(NpcPairingGrid::SquaredMatchLimit), 20.0f);
    EXPECT_FALSE(std::sqrt(std::nextafter(NpcPairingGrid::SquaredMatchLimit, 1000.0f)) < 20.0f);
}

TEST_F(NpcPairingGridTest, ExactlyTwentyMetresNeverPairsAndJustBelowDoes) {
    struct Case {
        Vector3 Seeker;
        Vector3 Other;
        bool Pairs;
    };
    const float below = std::nextafter(20.0f, 0.0f);
    const Case cases[] = {
        {{0, 0, 0}, {20, 0, 0}, false},
        {{0, 0, 0}, {0, 0, -20}, false},
        {{0, 0, 0}, {0, 20, 0}, false},
        {{0, 0, 0}, {12, 0, 16}, false},  // 20 m on a diagonal
        {{0, 0, 0}, {below, 0, 0}, true},
        {{5, 0, 5}, {5, 0, 5 + below}, true},
        {{19.5f, 0, 0}, {20.5f, 0, 0}, true},        // across a cell edge
        {{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, true},  // across the corner of four cells
        {{39.9f, 0, 0}, {20.1f, 0, 0}, true},        // from one cell's far side to the next one's
        {{-10, 0, 0}, {10, 0, 0}, false},            // 20 m across the origin
        {{1e9f, 0, 0}, {1e9f, 0, 0}, true},          // far away, same place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Other.x << " " << c.Other.y << " " << c.Other.z);
        level.Characters.clear();
        Carrier& seeker = Add(c.Seeker, happy);
        Carrier& other = Add(c.Other, happy);
        EXPECT_EQ(Reference(seeker, level) == &other, c.Pairs);
        EXPECT_EQ(OnGrid(seeker) == &other, c.Pairs);
        EXPECT_EQ(NpcPairingGrid::FindPartner(seeker, level) == &other, c.Pairs);  // off the grid
    }
}

// The earliest listed match wins, even when a later listed one is nearer or in the seeker's own cell.
TEST_F(NpcPairingGridTest, TheFirstMatchInTheLevelsOrderWinsWhicheverCellItLiesIn) {
    Add({50, 0, 0}, happy);                       // far: never a match
    Carrier& wrongEmoji = Add({1, 0, 0}, angry);  // near, another emoji
    Carrier& inCouple = Add({2, 0, 0}, happy);
    inCouple.SetInCouple(true);
    Carrier& first = Add({-15, 0, 5}, happy);  // a neighbouring cell
    Add({3, 0, 0}, happy);                     // the seeker's own cell, listed later
    Carrier& seeker = Add({0.5f, 0, 0.5f}, happy);
    Add({18, 0, 0}, happy);
    EXPECT_EQ(Reference(seeker, level), &first);
    EXPECT_EQ(OnGrid(seeker), &first);
    EXPECT_EQ(OnGrid(wrongEmoji), nullptr) << "the only carrier of its emoji never finds itself";
}

// The states are read at each search: a couple made by one search is seen by the next, same frame.
TEST_F(NpcPairingGridTest, SearchesOfOneFrameSeeTheCouplesMadeBeforeThem) {
    Carrier& a = Add({0, 0, 0}, happy);
    Carrier& b = Add({5, 0, 0}, happy);
    Carrier& c = Add({10, 0, 0}, happy);
    NpcController* forA = nullptr;
    NpcController* forC = nullptr;
    driver.Work = [&] {
        forA = NpcPairingGrid::FindPartner(a, level);
        if (forA) {
            a.SetInCouple(true);
            static_cast<Carrier*>(forA)->SetInCouple(true);
        }
        forC = NpcPairingGrid::FindPartner(c, level);
    };
    world.StepFrames(1);
    EXPECT_EQ(forA, &b);
    EXPECT_EQ(forC, nullptr);
}

// Random crowds on a lattice of cell edges and 20 m steps: the grid always agrees with the list.
TEST_F(NpcPairingGridTest, AgreesWithTheListWalkOnRandomCrowds) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> lattice(-8, 8);
    std::uniform_int_distribution<int> jitter(-2, 2);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int crowd = 0; crowd < 10; ++crowd) {
        level.Characters.clear();
        std::vector<Carrier*> carriers;
        for (int i = 0; i < 60; ++i) {
            // Multiples of 10 m (cell edges and exact 20 m gaps), nudged by a few float steps.
            auto coordinate = [&] {
                float v = 10.0f * static_cast<float>(lattice(random));
                for (int k = jitter(random); k != 0; k += k > 0 ? -1 : 1)
                    v = std::nextafter(v, k > 0 ? 1e9f : -1e9f);
                return v;
            };
            Carrier& c = Add({coordinate(), coin(random) == 0 ? 5.0f : 0.0f, coordinate()},
                             coin(random) ? happy : angry);
            c.SetInCouple(coin(random) == 0);
            carriers.push_back(&c);
        }
        std::vector<NpcController*> expected, found;
        for (Carrier* c : carriers) expected.push_back(Reference(*c, level));
        driver.Work = [&] {
            for (Carrier* c : carriers) found.push_back(NpcPairingGrid::FindPartner(*c, level));
        };
        world.StepFrames(1);
        driver.Work = nullptr;
        ASSERT_EQ(found, expected) << "crowd " << crowd;
        for (Carrier* c : carriers) c->GetGameObject().SetActive(false);
    }
}

TEST_F(NpcPairingGridTest, AWarmFrameOfSearchesAllocatesNothing) {
    std::vector<Carrier*> carriers;
    for (int i = 0; i < 200; ++i)
        carriers.push_back(
            &Add({25.0f * static_cast<float>(i % 20), 0, 25.0f * static_cast<float>(i / 20)}, happy));
    int found = 0;
    driver.Work = [&] {
        for (Carrier* c : carriers) found += NpcPairingGrid::FindPartner(*c, level) ? 1 : 0;
    };
    world.StepFrames(2);
    const testsupport::AllocationCount count;
    world.StepFrames(3);
    EXPECT_EQ(count.Made(), 0);
    EXPECT_EQ(found, 0);
}

}  // namespace
