/*
 * Exercises the static registries of Locator inside a TestWorld: battle passes and level chests
 * are stored by name, data by type. The named registries do not keep their services alive, so a
 * test must hold its own shared_ptr for a lookup to succeed, while the data registry shares
 * ownership. An empty name asks for the earliest entry still present. The entries last as long as
 * the World, so the fixture's fresh one isolates each test.
 */
#include "velmora/Common/Locator/Locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "tests/support/TestWorld.h"
#include "tests/velmora/_Game/Monitize/FakeFeatures.h"

namespace velmora {
namespace {

struct ScoreData : AbData {
    int Score = 0;
};
// Adds nothing to its base; it exists to have a type of its own as a registry key.
struct BonusData : ScoreData {};

class LocatorTest : public ::testing::Test {
protected:
    // Created before each test body and destroyed after it. It is a pointer so that a test can end
    // the World early and start another.
    std::unique_ptr<testsupport::TestWorld> _world = std::make_unique<testsupport::TestWorld>();
};

TEST_F(LocatorTest, BattlePassesByNameOrTheFirstOne) {
    // With nothing registered, asking for the first entry is an invalid operation, whereas an
    // unknown name is a missing key.
    EXPECT_THROW(Locator::BattlePass::GetBP(""), engine::InvalidOperationError);
    auto season = std::make_shared<fakes::BattlePass>();
    auto event = std::make_shared<fakes::BattlePass>();
    Locator::BattlePass::Add("season", season);
    Locator::BattlePass::Add("event", event);
    EXPECT_EQ(Locator::BattlePass::GetBP(""), season);
    EXPECT_EQ(Locator::BattlePass::GetBP({}), season);
    EXPECT_EQ(Locator::BattlePass::GetBP("event"), event);
    EXPECT_THROW(Locator::BattlePass::GetBP("other"), engine::KeyNotFoundError);
    // The name is taken even though the service differs; the check below shows that the first
    // registration stays.
    EXPECT_THROW(Locator::BattlePass::Add("event", season), engine::ArgumentError);
    EXPECT_EQ(Locator::BattlePass::GetBP("event"), event);
    // Removing an unknown name is a no-op.
    Locator::BattlePass::Remove("other");
    // Once the earliest entry is gone, the next one answers to the empty name.
    Locator::BattlePass::Remove("season");
    EXPECT_EQ(Locator::BattlePass::GetBP(""), event);
}

TEST_F(LocatorTest, LevelChestsFollowTheSameRules) {
    EXPECT_THROW(Locator::LevelChest::Get("never"), engine::KeyNotFoundError);
    EXPECT_THROW(Locator::LevelChest::Get(""), engine::InvalidOperationError);
    auto chest = std::make_shared<fakes::LevelChest>();
    Locator::LevelChest::Add("chest", chest);
    EXPECT_EQ(Locator::LevelChest::Get(""), chest);
    EXPECT_EQ(Locator::LevelChest::Get("chest"), chest);
    EXPECT_THROW(Locator::LevelChest::Add("chest", chest), engine::ArgumentError);
    // A null service is refused at registration instead of surfacing at a later lookup.
    EXPECT_THROW(Locator::LevelChest::Add("none", nullptr), engine::ArgumentNullError);
}

TEST_F(LocatorTest, NamedServicesThatAreGoneReadAsAbsent) {
    auto season = std::make_shared<fakes::BattlePass>();
    Locator::BattlePass::Add("season", season);
    // This was the sole owner, so the service dies here while its name has not been removed.
    season.reset();
    EXPECT_THROW(Locator::BattlePass::GetBP("season"), engine::KeyNotFoundError);
    EXPECT_THROW(Locator::BattlePass::GetBP(""), engine::InvalidOperationError);
    auto again = std::make_shared<fakes::BattlePass>();
    // An expired entry does not block its name; a live one would make this throw ArgumentError.
    Locator::BattlePass::Add("season", again);
    EXPECT_EQ(Locator::BattlePass::GetBP("season"), again);
}

TEST_F(LocatorTest, DataIsKeyedByTheTypeNamedAtTheCall) {
    auto first = std::make_shared<ScoreData>();
    auto second = std::make_shared<ScoreData>();
    EXPECT_TRUE(Locator::Data::AddData<ScoreData>(first));
    // Unlike the named registries, a taken type is reported by the return value, and the first
    // object stays.
    EXPECT_FALSE(Locator::Data::AddData<ScoreData>(second));
    std::shared_ptr<ScoreData> found;
    EXPECT_TRUE(Locator::Data::TryGetData(found));
    EXPECT_EQ(found, first);

    // A derived object kept under its base type is not found under its own type.
    EXPECT_TRUE(Locator::Data::AddData<AbData>(std::make_shared<BonusData>()));
    // Starts non-null to show that a failed lookup clears the output.
    std::shared_ptr<BonusData> bonus = std::make_shared<BonusData>();
    EXPECT_FALSE(Locator::Data::TryGetData(bonus));
    EXPECT_EQ(bonus, nullptr);

    EXPECT_TRUE(Locator::Data::RemoveData<ScoreData>());
    // The second removal finds nothing and says so without throwing.
    EXPECT_FALSE(Locator::Data::RemoveData<ScoreData>());
    EXPECT_FALSE(Locator::Data::TryGetData(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LocatorTest, DataKeptEmptyIsFoundEmpty) {
    // A null pointer still occupies the type's place: the next add is refused, and the lookup
    // succeeds and hands back null.
    EXPECT_TRUE(Locator::Data::AddData<ScoreData>(nullptr));
    EXPECT_FALSE(Locator::Data::AddData<ScoreData>(std::make_shared<ScoreData>()));
    std::shared_ptr<ScoreData> found = std::make_shared<ScoreData>();
    EXPECT_TRUE(Locator::Data::TryGetData(found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LocatorTest, DataStaysAfterTheCallerLetsGo) {
    {
        // The caller's pointer ends with this block, so the object survives through the registry
        // alone.
        auto kept = std::make_shared<ScoreData>();
        kept->Score = 11;
        Locator::Data::AddData<ScoreData>(kept);
    }
    std::shared_ptr<ScoreData> found;
    ASSERT_TRUE(Locator::Data::TryGetData(found));
    EXPECT_EQ(found->Score, 11);
}

TEST_F(LocatorTest, ANewWorldStartsWithEveryRegistryEmpty) {
    // Both services stay owned by the test throughout, so their later absence comes from the new
    // World and not from expiry.
    auto season = std::make_shared<fakes::BattlePass>();
    auto chest = std::make_shared<fakes::LevelChest>();
    Locator::BattlePass::Add("season", season);
    Locator::LevelChest::Add("chest", chest);
    Locator::Data::AddData<ScoreData>(std::make_shared<ScoreData>());

    // The old World has to be gone before its successor is built; in between, a lookup has no
    // registry to ask.
    _world.reset();
    EXPECT_THROW(Locator::BattlePass::GetBP(""), std::logic_error);  // no World
    _world = std::make_unique<testsupport::TestWorld>();
    EXPECT_THROW(Locator::BattlePass::GetBP("season"), engine::KeyNotFoundError);
    EXPECT_THROW(Locator::LevelChest::Get(""), engine::InvalidOperationError);
    std::shared_ptr<ScoreData> found;
    EXPECT_FALSE(Locator::Data::TryGetData(found));
    Locator::BattlePass::Add("season", season);  // the name is free again
    EXPECT_EQ(Locator::BattlePass::GetBP("season"), season);
}

}  // namespace
}  // namespace velmora
