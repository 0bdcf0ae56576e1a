/*
 * Checks how an offer's state follows from its window, a claim and an optional runtime condition,
 * and that the state survives JSON. An offer reads Active while the clock is inside the window,
 * the condition, if set, returns true, and no claim was made since the window was last set.
 */
#include "velmora/_Game/Monitize/TimeOfferContent/SimpleTimeOffer.h"

#include <gtest/gtest.h>

#include "tests/velmora/_Game/Monitize/FeatureClock.h"
#include "velmora/Core/Data/DataExtensions.h"

namespace {

using engine::TimeSpan;
using featuretest::Local;
using velmora::ServiceState;
using velmora::timeOfferContent::SimpleTimeOffer;

class SimpleTimeOfferTest : public featuretest::FeatureClockTest {};

TEST_F(SimpleTimeOfferTest, OpensWithItsWindowClosesAtAClaimAndFollowsTheCondition) {
    InitClock(Local(2026, 5, 1, 12));
    SimpleTimeOffer offer;
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Inactive);
    EXPECT_FALSE(offer.IsSetup());

    EXPECT_TRUE(offer.SetStartEndDate(Now() - TimeSpan::FromHours(1), Now() + TimeSpan::FromHours(1)));
    EXPECT_TRUE(offer.IsSetup());
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Active);

    bool condition = false;
    // The lambda captures the local by reference, so flipping it changes the next state query with
    // no further call on the offer.
    offer.SetRuntimeCondition([&] { return condition; });
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Inactive);
    condition = true;
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Active);

    offer.Claim();
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Inactive);  // the window is still open
    // The dates are the same ones, so it is the call itself that undoes the claim, not a different
    // window.
    offer.SetStartEndDate(offer.GetStartDate(), offer.GetEndDate());
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Active);  // a new window re-opens it
}

TEST_F(SimpleTimeOfferTest, TheWindowIncludesItsEndOnTheTrustedClock) {
    InitClock(Local(2026, 5, 1, 12));
    SimpleTimeOffer offer;
    offer.SetStartEndDate(Now(), Now() + TimeSpan::FromSeconds(1));
    world.Simulate(1.0, 0.25);
    EXPECT_EQ(Now(), offer.GetEndDate());
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Active);
    // The clock moves to 1.25 s, one step past the end at 1 s. A window that has run out reads as
    // Inactive, not as Expired.
    world.Step(0.25);
    EXPECT_EQ(offer.GetServiceState(), ServiceState::Inactive);
    EXPECT_NE(offer.GetServiceState(), ServiceState::Expired);
}

TEST_F(SimpleTimeOfferTest, TheJsonFormKeepsStateWindowAndSetUpFlag) {
    SimpleTimeOffer offer;
    offer.SetStartEndDate(Local(2026, 5, 1, 10), Local(2026, 5, 2, 10));
    // Claiming first puts the closed state, written as 0, into the text, while the set-up flag
    // stays true.
    offer.Claim();
    const std::string text = velmora::DataExtensions::SerializeObject(offer);
    EXPECT_EQ(text,
              R"({"_serviceState":0,"_start":"2026-05-01T10:00:00+07:00","_end":"2026-05-02T10:00:00+07:00",)"
              R"("_isSetup":true})");
    SimpleTimeOffer copy = velmora::DataExtensions::DeserializeObject<SimpleTimeOffer>(text);
    EXPECT_EQ(copy.GetServiceState(), ServiceState::Inactive);
    EXPECT_TRUE(copy.IsSetup());
    EXPECT_EQ(copy.GetStartDate(), Local(2026, 5, 1, 10));
    EXPECT_EQ(copy.GetEndDate(), Local(2026, 5, 2, 10));
}

}  // namespace
