/*
 * Checks that consent is a one-way flag within a World: the first SetDone raises the event, a
 * repeat does not, and a new World starts with the flag and the listeners cleared.
 */
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TestWorld.h"

namespace {

using velmora::GoogleConsentInfomation;

TEST(GoogleConsentInfomationTest, SetDoneRaisesItsEventOnceAndANewWorldStartsWithoutConsent) {
    auto world = std::make_unique<testsupport::TestWorld>();
    int raised = 0;
    GoogleConsentInfomation::ConsentGatheredEvent().Add(engine::Action<>([&] { ++raised; }));
    EXPECT_FALSE(GoogleConsentInfomation::IsDone());
    GoogleConsentInfomation::SetDone();
    GoogleConsentInfomation::SetDone();
    EXPECT_TRUE(GoogleConsentInfomation::IsDone());
    EXPECT_EQ(raised, 1);

    world.reset();
    world = std::make_unique<testsupport::TestWorld>();
    EXPECT_FALSE(GoogleConsentInfomation::IsDone());
    // The flag was clear again, so a surviving listener would have taken the count to 2.
    GoogleConsentInfomation::SetDone();
    EXPECT_EQ(raised, 1);  // the old World's listener went with it
}

}  // namespace
