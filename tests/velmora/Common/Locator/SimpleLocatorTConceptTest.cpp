/*
 * Covers SimpleLocatorTConcept, a table of services keyed by integer id that refers to them
 * without owning them. Add refuses a taken id or a null service, Get throws for a missing id, and
 * TryGetValue reports the same case through its result. Get without an id returns the earliest
 * entry that is still alive.
 */
#include "velmora/Common/Locator/SimpleLocatorTConcept.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Errors.h"

namespace velmora {
namespace {

// The service type the slots are declared with; tests register the concrete Counter through it.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Count() = 0;
};

class Counter : public ICounter {
public:
    explicit Counter(int count) : _count(count) {}
    int Count() override { return _count; }

private:
    int _count;
};

// A record that owns the service as one of its parts, as a save record owns its level part.
struct Record {
    // Comes before Part, so the address of Part differs from that of the record.
    int Header = 0;
    Counter Part{7};
};

TEST(SimpleLocatorTConcept, ASecondServiceUnderATakenIdIsRefused) {
    SimpleLocatorTConcept<ICounter> slot;
    auto first = std::make_shared<Counter>(1);
    auto second = std::make_shared<Counter>(2);
    slot.Add(0, first);
    EXPECT_THROW(slot.Add(0, second), engine::ArgumentError);
    EXPECT_EQ(slot.Get(0), first);
    // Replacing a live service takes an explicit Remove first.
    slot.Remove(0);
    slot.Add(0, second);
    EXPECT_EQ(slot.Get(0), second);
}

TEST(SimpleLocatorTConcept, MissingIdsFailOnGetAndAreEmptyOnTry) {
    SimpleLocatorTConcept<ICounter> slot;
    EXPECT_THROW(slot.Get(0), engine::KeyNotFoundError);
    // Without an id there is no key to miss, so an empty slot raises a different error than
    // Get(0).
    EXPECT_THROW(slot.Get(), engine::ArgumentOutOfRangeError);
    auto kept = std::make_shared<Counter>(3);
    slot.Add(5, kept);
    // Starts filled so that the failed try can be seen to empty it.
    std::shared_ptr<ICounter> value = kept;
    EXPECT_FALSE(slot.TryGetValue(4, value));
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(slot.TryGetValue(5, value));
    EXPECT_EQ(value, kept);
    slot.Remove(4);  // nothing to remove
    EXPECT_EQ(slot.Get(5), kept);
}

TEST(SimpleLocatorTConcept, GetWithoutIdGivesTheEarliestEntry) {
    SimpleLocatorTConcept<ICounter> slot;
    auto three = std::make_shared<Counter>(3);
    auto one = std::make_shared<Counter>(1);
    // Id 3 is added before id 1, so "earliest" means order of registration, not the smallest id.
    slot.Add(3, three);
    slot.Add(1, one);
    EXPECT_EQ(slot.Get(), three);
    slot.Remove(3);
    EXPECT_EQ(slot.Get(), one);
}

TEST(SimpleLocatorTConcept, TheSlotDoesNotKeepServicesAlive) {
    SimpleLocatorTConcept<ICounter> slot;
    auto record = std::make_shared<Record>();
    // An aliasing shared_ptr: it points at Part but shares ownership of the whole record, so the
    // service lives exactly as long as the record does.
    slot.Add(0, std::shared_ptr<ICounter>(record, &record->Part));
    EXPECT_EQ(slot.Get(0)->Count(), 7);
    EXPECT_EQ(slot.Get(0).get(), &record->Part);

    // The last owner goes, and Part with it. Both Get forms and the try now treat id 0 as absent,
    // although Remove was not called.
    record.reset();
    EXPECT_THROW(slot.Get(0), engine::KeyNotFoundError);
    EXPECT_THROW(slot.Get(), engine::ArgumentOutOfRangeError);
    std::shared_ptr<ICounter> value;
    EXPECT_FALSE(slot.TryGetValue(0, value));
    // The id of a service that is gone can be taken again.
    auto next = std::make_shared<Counter>(8);
    slot.Add(0, next);
    EXPECT_EQ(slot.Get(0), next);
}

TEST(SimpleLocatorTConcept, AnEmptyServiceIsRefused) {
    SimpleLocatorTConcept<ICounter> slot;
    EXPECT_THROW(slot.Add(0, nullptr), engine::ArgumentNullError);
    // The refused add left no entry behind.
    EXPECT_THROW(slot.Get(0), engine::KeyNotFoundError);
}

}  // namespace
}  // namespace velmora
