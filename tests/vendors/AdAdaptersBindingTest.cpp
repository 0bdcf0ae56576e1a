// How the two ad adapters meet at start-up, in each of the three configurations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/vendors/support/VendorTestWorld.h"
#include "velmora/Core/App/App.h"

namespace vendortest {
namespace {

using engine::AdMediationSdk;
using engine::MobileAdsSdk;
using velmora::GoogleConsentInfomation;
using velmora::GoogleMediationManager;
using velmora::MaxMediationManager;

class AdAdaptersBindingTest : public VendorTest {};

TEST_F(AdAdaptersBindingTest,
       TheMediationAdapterBindsAndMarksConsentInOneStepAndTheMobileAdsAdapterStartsAfter) {
    // An unbound format's binder name is empty.
    struct Case {
        Configuration configuration;
        const char* banner;
        const char* mrec;
        const char* inter;
        const char* reward;
        const char* appOpen;
    } cases[] = {
        {Configuration::Both, "Max", "Max", "Max", "Max", "gg"},
        {Configuration::MediationFormatsOff, "Google", "", "Google", "Google", "gg"},
        {Configuration::NoMediation, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.configuration));
        engine::LogCapture log(engine::LogCapture::TakeTraces);
        Boot(c.configuration);
        // What the formats' binders were when consent was marked.
        std::string interAtConsent = "not marked";
        GoogleConsentInfomation::ConsentGatheredEvent().Add(
            engine::Action<>([&] { interAtConsent = Ads::Inter::Source(); }));
        // The mediation SDK reports its initialisation at 0.5 s, the mobile-ads SDK 0.5 s after it starts.
        RunTo(0.5 - Dt);
        EXPECT_FALSE(GoogleConsentInfomation::IsDone());
        EXPECT_EQ(Ads::Inter::Source(), "");
        RunTo(0.5);
        const bool mediation = c.configuration != Configuration::NoMediation;
        EXPECT_EQ(GoogleConsentInfomation::IsDone(), mediation);
        EXPECT_EQ(MaxMediationManager::IsInit(), mediation);
        if (mediation) {
            // Marked just before the binds, inside the same notification, and seen by no bind of the
            // mobile-ads adapter, which has not even started its SDK then.
            EXPECT_EQ(interAtConsent, "");
            EXPECT_EQ(Ads::Inter::Source(), c.configuration == Configuration::Both ? "Max" : "");
            EXPECT_EQ(MobileTimes("Initialize"), std::vector<double>{0.5});
        }
        Run(1.0);
        EXPECT_EQ(GoogleMediationManager::IsInit(), mediation);
        EXPECT_EQ(Ads::CollapseBanner::Source(), c.banner);
        EXPECT_EQ(Ads::Mrec::Source(), c.mrec);
        EXPECT_EQ(Ads::Inter::Source(), c.inter);
        EXPECT_EQ(Ads::Reward::Source(), c.reward);
        EXPECT_EQ(Ads::AppOpen::Source(), c.appOpen);
        if (c.configuration == Configuration::Both) {
            EXPECT_TRUE(log.Contains(engine::LogKind::Trace, "Inter is already binded but Google"));
            EXPECT_TRUE(log.Contains(engine::LogKind::Trace, "CollapseBanner is already binded but Google"));
        }
        if (!mediation) {
            Run(10.0);
            EXPECT_EQ(MobileAdsSdk::Count("Initialize"), 0u);
            EXPECT_FALSE(GoogleMediationManager::IsInit());
        }
        // The option came before anything else the mobile-ads adapter asked.
        ASSERT_FALSE(MobileAdsSdk::Records().empty());
        EXPECT_EQ(MobileAdsSdk::Records().front().Name, "SetRaiseAdEventsOnMainThread");
    }
}

TEST_F(AdAdaptersBindingTest, TheMobileAdsAdapterStillLoadsTheFormatsItWasRefusedAndReportsThem) {
    Boot(Configuration::Both);
    int rewardLoaded = 0;
    Ads::Reward::EventLoaded().AddEvent(engine::Action<>([&] { ++rewardLoaded; }), 0);
    RunTo(1.0);  // the mobile-ads adapter has set its formats up
    EXPECT_EQ(Ads::Reward::Source(), "Max");
    EXPECT_EQ(MobileTimes("Load", "gg-reward"), std::vector<double>{1.0});
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), std::vector<double>{1.0});
    EXPECT_EQ(MobileTimes("Load", "gg-app-open"), std::vector<double>{1.0});
    RunTo(2.0);
    ASSERT_TRUE(Google().HeldRewarded());
    // The mediation rewarded ad loaded at 1.5 s, the mobile-ads one at 2.0 s: both raise the event.
    EXPECT_EQ(rewardLoaded, 2);
    // The facade never asks the refused adapter to show.
    Ads::Reward::Show("claim_bow", {}, {});
    Run(0.5);
    EXPECT_EQ(MobileAdsSdk::Count("Show"), 0u);
    EXPECT_EQ(AdMediationSdk::Count("ShowRewardedAd"), 1u);
}

TEST_F(AdAdaptersBindingTest, WithConsentAlreadyMarkedTheOptionIsStillSetBeforeTheSdkStarts) {
    // The scheduler runs a condition that already holds inside the call, so the SDK starts during the
    // adapter's creation.
    Boot(Configuration::NoMediation, [] { GoogleConsentInfomation::SetDone(); });
    EXPECT_EQ(MobileTimes("Initialize"), std::vector<double>{0.0});
    const auto& records = MobileAdsSdk::Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "SetRaiseAdEventsOnMainThread");
    EXPECT_EQ(records[1].Name, "Initialize");
    Run(2.0);
    EXPECT_TRUE(GoogleMediationManager::IsInit());
    EXPECT_TRUE(MobileAdsSdk::Violations().empty());
}

TEST_F(AdAdaptersBindingTest, BothAdaptersRegisterOptionalTwoSecondDependenciesOnTheirInitialisation) {
    Boot(Configuration::Both);
    const auto& entries = velmora::App::AppDependencyController().AppDependencyInfos;
    auto last = [&](const std::string& source) -> const velmora::AppDependencyInfo* {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->Source == source) return &*it;
        return nullptr;
    };
    for (const char* source : {"MaxMediation", "GoogleMediation"}) {
        SCOPED_TRACE(source);
        const velmora::AppDependencyInfo* entry = last(source);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsRequired);
        EXPECT_EQ(entry->MaxDurationToWait, 2.0f);
        EXPECT_FALSE(entry->StateFunc());
    }
    RunTo(1.0);
    EXPECT_TRUE(last("MaxMediation")->StateFunc());
    EXPECT_TRUE(last("GoogleMediation")->StateFunc());
}

}  // namespace
}  // namespace vendortest
