/*
 * Checks a container that hands out ids made of a slot index and a generation. Erasing frees the
 * slot for reuse, and the changed generation makes old ids miss the new value. The tests follow
 * values through insertion, erasure, clearing and growth, and check that each is destroyed once
 * and keeps its address while it lives. Walking by index is covered as well, where empty slots
 * read as null.
 */
#include "engine/core/SlotMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
// Writes a slot's generation directly, so a test can reach the last one without about four billion
// erasures.
template <typename T>
struct SlotMapTestAccess {
    static void SetGeneration(SlotMap<T>& map, std::uint32_t index, std::uint32_t generation) {
        map._slots[index].Generation = generation;
    }
};
}  // namespace engine

namespace {
using engine::SlotId;
using engine::SlotMap;

TEST(SlotMapTest, AValueIsFoundByItsIdUntilErased) {
    SlotMap<std::string> map;
    SlotId a = map.Insert("a");
    SlotId b = map.Insert("b");
    ASSERT_NE(map.Get(a), nullptr);
    EXPECT_EQ(*map.Get(a), "a");
    EXPECT_EQ(*map.Get(b), "b");
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_TRUE(map.Erase(a));
    EXPECT_EQ(map.Get(a), nullptr);
    // A second erase with the same id reports false and must not lower the size again, which goes
    // from 2 to 1 only once.
    EXPECT_FALSE(map.Erase(a));
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.Get(SlotId{}), nullptr);
}

// Values are built and destroyed in place: each exactly once, whether erased, cleared or left to the
// map's own end.
TEST(SlotMapTest, EveryValueIsDestroyedOnceByEraseClearOrTheMapsEnd) {
    auto counter = std::make_shared<int>(0);
    {
        SlotMap<std::shared_ptr<int>> map;
        SlotId a = map.Insert(counter);
        SlotId b = map.Insert(counter);
        map.Insert(counter);
        // The count is the local pointer plus three stored copies. Erasing one leaves 3, Clear
        // leaves 1, the later insert makes 2, and the end of the scope brings it back to 1.
        EXPECT_EQ(counter.use_count(), 4);
        EXPECT_TRUE(map.Erase(a));
        EXPECT_FALSE(map.Erase(a));
        EXPECT_EQ(counter.use_count(), 3);
        map.Clear();
        EXPECT_EQ(counter.use_count(), 1);
        EXPECT_EQ(map.Get(b), nullptr);
        map.Insert(counter);
        map.Prefetch(0);
        map.Prefetch(1000);  // past the end: nothing
        EXPECT_EQ(counter.use_count(), 2);
    }
    EXPECT_EQ(counter.use_count(), 1);
}

TEST(SlotMapTest, AStaleIdNeverReachesTheValueThatReusedItsSlot) {
    SlotMap<int> map;
    SlotId old = map.Insert(1);
    map.Erase(old);
    SlotId reused = map.Insert(2);
    EXPECT_EQ(reused.Index, old.Index);
    EXPECT_NE(reused.Generation, old.Generation);
    EXPECT_EQ(map.Get(old), nullptr);
    // Key must differ too, or a table keyed by it would mix up the old value and the new one.
    EXPECT_NE(old.Key(), reused.Key());
    EXPECT_EQ(*map.Get(reused), 2);
}

TEST(SlotMapTest, ASlotWhoseGenerationIsUsedUpIsRetired) {
    SlotMap<int> map;
    SlotId id = map.Insert(1);
    engine::SlotMapTestAccess<int>::SetGeneration(map, id.Index, 0xffffffffu);
    // The copy held here has to match the generation just forced on the slot, otherwise Erase
    // would treat it as stale.
    id.Generation = 0xffffffffu;
    EXPECT_TRUE(map.Erase(id));
    SlotId next = map.Insert(2);
    EXPECT_NE(next.Index, id.Index);  // the used-up slot is never handed out again
    // One more than 0xffffffff wraps to 0, so an id with generation 0 must not find the retired
    // slot.
    EXPECT_EQ(map.Get(SlotId{id.Index, 0}), nullptr);
    EXPECT_EQ(map.Size(), 1u);
}

TEST(SlotMapTest, ErasingWhileWalkingVisitsEveryOtherValueOnce) {
    SlotMap<int> map;
    std::vector<SlotId> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(map.Insert(i));
    std::vector<int> seen;
    // SlotCount includes emptied slots, so the bound holds steady during erasure and the null
    // check skips the gaps.
    for (std::uint32_t i = 0; i < map.SlotCount(); ++i) {
        int* v = map.AtIndex(i);
        if (!v) continue;
        seen.push_back(*v);
        // Value 0 erases 1, value 2 erases 3, and so on up to 8, which erases 9. Only the five
        // even values are ever seen.
        if (*v % 2 == 0 && i + 1 < map.SlotCount()) map.Erase(map.IdAt(i + 1));  // erase the next one
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(map.Size(), 5u);
}

TEST(SlotMapTest, ValuesKeepTheirAddressWhileOthersComeAndGo) {
    SlotMap<std::string> map;
    SlotId keep = map.Insert("kept");
    const std::string* address = map.Get(keep);
    // The first loop reuses freed slots over and over, while the second keeps its values and so
    // forces the storage to grow.
    for (int i = 0; i < 1000; ++i) map.Erase(map.Insert(std::to_string(i)));
    for (int i = 0; i < 1000; ++i) map.Insert(std::to_string(i));
    EXPECT_EQ(map.Get(keep), address);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Get(keep), nullptr);
}

// Storage grows in blocks: values on every side of a block boundary keep their address and their id
// through growth, reuse and erasure, and an index past the last slot reads as missing.
TEST(SlotMapTest, GrowingPastManyBlocksMovesNoValue) {
    SlotMap<std::string> map;
    std::vector<SlotId> ids;
    std::vector<const std::string*> addresses;
    for (int i = 0; i < 1000; ++i) {
        ids.push_back(map.Insert(std::to_string(i)));
        addresses.push_back(map.Get(ids.back()));
    }
    // Erases indices 0, 3, up to 999, which are 334 values. Of the 5000 inserts below, 334 fill
    // those slots and 4666 add new ones, so 1000 + 4666 = 5666 slots.
    for (int i = 0; i < 1000; i += 3) map.Erase(ids[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5000; ++i) map.Insert("more");
    for (int i = 0; i < 1000; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        EXPECT_EQ(ids[k].Index, k);
        if (i % 3 == 0) {
            // The slot holds a "more" string by now, but the old id must still miss it.
            EXPECT_EQ(map.Get(ids[k]), nullptr);
        } else {
            EXPECT_EQ(map.Get(ids[k]), addresses[k]);
            EXPECT_EQ(*map.Get(ids[k]), std::to_string(i));
        }
    }
    EXPECT_EQ(map.SlotCount(), 5666u);  // the 334 freed slots were reused before any new one
    EXPECT_EQ(map.Get(SlotId{map.SlotCount(), 1}), nullptr);
    EXPECT_EQ(map.AtIndex(map.SlotCount()), nullptr);
    EXPECT_NE(map.AtIndex(map.SlotCount() - 1), nullptr);
}

}  // namespace
