/*
 * Pins down how a level number becomes an index into the template list, and how looking up a
 * prefab fails. Index cases run from a table through a static function, so they need no list
 * object.
 */
#include "_Game/Scripts/GamePlay/Level/LevelListDataSO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/data/DataAsset.h"

namespace game {
namespace {

TEST(LevelListDataSOTest, LevelsPickTheirTemplateAndThoseBeyondCycleThroughABlockOfSixteen) {
    // The extremes expose overflow: one less than the lowest value cannot be represented, so a
    // plain level - 1 would be undefined there.
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t level;
        std::size_t count, index;
    } cases[] = {
        {1, 3, 0},
        {3, 3, 2},
        {4, 3, 2},  // the clamp
        {31, 30, 29},
        {32, 30, 14},
        {47, 30, 29},
        {48, 30, 14},
        {30, 30, 29},
        {0, 30, 0},
        {-5, 30, 0},
        {-31, 30, 0},
        {1, 1, 0},
        {1000, 1, 0},
        {std::numeric_limits<std::int32_t>::min(), 30, 0},
        {std::numeric_limits<std::int32_t>::max(), 30, 29},
        {lowest, 30, 0},
        {highest, 30, 29},
        {highest, 100, 29},
    };
    // From 32 on, the index runs through 14 to 29: 32 gives 14, 47 gives 29, 48 gives 14 again. A
    // list of 100 keeps that block, while a list of one clamps it to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelListDataSO::LevelIndex(c.level, c.count), c.index);
    }
}

TEST(LevelListDataSOTest, AListWithNoTemplatesOrAMissingOneIsAClearFailure) {
    LevelListDataSO list;
    EXPECT_THROW(list.GetLevelPrefab(1), engine::InvalidOperationError);
    // One entry gets past the empty-list case, so this throw comes from a name that no template
    // was registered under.
    list.SetLevels({"no_such_level"});
    EXPECT_THROW(list.GetLevelPrefab(1), engine::InvalidOperationError);
}

}  // namespace
}  // namespace game
