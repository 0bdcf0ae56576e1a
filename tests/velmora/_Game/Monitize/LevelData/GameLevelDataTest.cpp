/*
 * Checks the driver slots through which the game reaches its feature services, first GameLevelData
 * alone and then all eight access classes together. A service is added under an id, fetched or
 * probed by that id, and removed again. To run the same checks over unrelated service types,
 * MakeSlot hides each access class and its fake behind plain callbacks in a Slot. The slots belong
 * to the current TestWorld, so a world has to exist before a driver is used.
 */
#include "velmora/_Game/Monitize/LevelData/GameLevelData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "tests/support/TestWorld.h"
#include "tests/velmora/_Game/Monitize/FakeFeatures.h"
#include "velmora/_Game/MobileNotification/MobileNotification.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"
#include "velmora/_Game/Monitize/DailyLogin/GameDailyLogin.h"
#include "velmora/_Game/Monitize/ItemCollector/GameItemCollector.h"
#include "velmora/_Game/Monitize/LevelDataV2/GameLevelDataV2.h"
#include "velmora/_Game/Monitize/TimeItemContent/GameTimeItem.h"
#include "velmora/_Game/Monitize/TimeOfferContent/GameTimeOffer.h"

using velmora::leveldata::GameLevelData;

namespace {

// Get throws both before Add and after Remove; it does not return a null pointer for an empty id.
TEST(GameLevelData, GetFailsBeforeRegistrationAndThenReturnsTheRegisteredObject) {
    testsupport::TestWorld world;
    EXPECT_THROW(GameLevelData::Driver().Get(0), engine::KeyNotFoundError);

    auto level = std::make_shared<fakes::LevelData>();
    GameLevelData::Driver().Add(0, level);
    const auto first = GameLevelData::Driver().Get(0);
    const auto second = GameLevelData::Driver().Get(0);
    EXPECT_EQ(first.get(), level.get());
    EXPECT_EQ(second.get(), level.get());
    level->Level = 7;  // the slot holds the object itself, not a copy
    EXPECT_EQ(GameLevelData::Driver().Get(0)->GetCurrentLevel(), 7);

    GameLevelData::Driver().Remove(0);
    EXPECT_THROW(GameLevelData::Driver().Get(0), engine::KeyNotFoundError);
}

// One of the eight access classes, seen through id 0.
struct Slot {
    // The name serves only to label failures, since the callbacks no longer show which access
    // class they belong to.
    std::string Name;
    std::function<std::shared_ptr<void>()> Register;  // returns the owner of the registered fake
    std::function<bool()> Holds;
    std::function<void()> Remove;
};

// Access is the class whose driver is used and Fake the service put into it. The service type is
// taken from what Get returns; that call stands inside decltype, so it is never run and cannot
// throw.
template <typename Access, typename Fake>
Slot MakeSlot(std::string name) {
    using Service = typename decltype(Access::Driver().Get(0))::element_type;
    return Slot{std::move(name),
                [] {
                    auto fake = std::make_shared<Fake>();
                    Access::Driver().Add(0, fake);
                    // Converting to shared_ptr<void> keeps the fake's own deleter, so owners of
                    // different types can sit in one vector and still be destroyed correctly.
                    return std::shared_ptr<void>(fake);
                },
                [] {
                    // TryGetValue fills a pointer of the service type, and unlike Get it reports
                    // an empty slot without throwing.
                    std::shared_ptr<Service> found;
                    return Access::Driver().TryGetValue(0, found);
                },
                [] { Access::Driver().Remove(0); }};
}

// Both slot tests run over this list, so an access class is covered by them only if it has a row
// here.
std::vector<Slot> EightSlots() {
    return {
        MakeSlot<velmora::leveldata::GameLevelData, fakes::LevelData>("GameLevelData"),
        MakeSlot<velmora::currency::GameCurrency, fakes::Currency>("GameCurrency"),
        MakeSlot<velmora::leveldatav2::GameLevelDataV2, fakes::LevelDataV2>("GameLevelDataV2"),
        MakeSlot<velmora::timeOfferContent::GameTimeOffer, fakes::TimeOffer>("GameTimeOffer"),
        MakeSlot<velmora::timeItemContent::GameTimeItem, fakes::TimeItem>("GameTimeItem"),
        MakeSlot<velmora::itemcollector::GameItemCollector, fakes::ItemCollector>("GameItemCollector"),
        MakeSlot<velmora::dailylogin::GameDailyLogin, fakes::DailyLogin>("GameDailyLogin"),
        MakeSlot<velmora::MobileNotification, fakes::MobileNotification>("MobileNotification"),
    };
}

TEST(FeatureDriverSlots, ANewWorldStartsWithEverySlotEmpty) {
    const std::vector<Slot> slots = EightSlots();
    // Keeping the fakes alive means that an empty slot in the next world comes from the change of
    // world and not from a service that has died.
    std::vector<std::shared_ptr<void>> owners;  // the services outlive the first World
    {
        testsupport::TestWorld world;
        for (const Slot& slot : slots) owners.push_back(slot.Register());
        // Without this check the test would also pass if registration had never filled the slot.
        for (const Slot& slot : slots) ASSERT_TRUE(slot.Holds()) << slot.Name;
    }
    testsupport::TestWorld next;
    for (const Slot& slot : slots) EXPECT_FALSE(slot.Holds()) << slot.Name;
}

// Fills one slot at a time and probes all eight, so two classes sharing a driver would show up as
// a second slot that holds something.
TEST(FeatureDriverSlots, TheEightAreIndependent) {
    testsupport::TestWorld world;
    const std::vector<Slot> slots = EightSlots();
    for (const Slot& registered : slots) {
        const std::shared_ptr<void> owner = registered.Register();
        // Both loops must go over the same vector by reference, because the expected answer
        // compares the addresses of its elements.
        for (const Slot& other : slots)
            EXPECT_EQ(other.Holds(), &other == &registered) << registered.Name << " -> " << other.Name;
        // Has to happen before the next round; a service left behind would make that round find
        // two filled slots.
        registered.Remove();
        EXPECT_FALSE(registered.Holds()) << registered.Name;
    }
}

}  // namespace
