/*
 * Runs the mobile-ads adapter through the Ads facade on a hand-stepped clock and compares the
 * exact times of the SDK's records with the adapter's retry and reload delays. A typical test sets
 * the SDK's failure rates in the boot callback, boots a world, attaches listeners, steps to the
 * moment an answer is due, acts through the facade and steps on. An expected time is therefore a
 * sum: the time of the request, 1.0 s for the answer, then the adapter's own delay. Times can be
 * compared for equality because a frame is 1/16 s, which a double holds exactly.
 */
#include "velmora/_Game/Vendors/Google/Mediation/GoogleMediationManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "tests/vendors/support/VendorTestWorld.h"

namespace vendortest {
namespace {

using engine::LogKind;
using engine::MobileAdsSdk;

// With the mediation formats off the mobile-ads adapter serves every format it has: its SDK starts at
// 0.5 s (when the mediation SDK marks consent), reports its initialisation at 1.0 s, and each load
// answers 1.0 s after it was asked.
class GoogleMediationManagerTest : public VendorTest {
protected:
    // The callback runs in the new world before its scene is built, so settings made there already
    // hold for the first loads at 1.0 s, and a banner request made there comes before any adapter
    // exists.
    testsupport::TestWorld& BootServing(const std::function<void()>& before = {}) {
        return Boot(Configuration::MediationFormatsOff, before);
    }
    static std::vector<double> Plus(std::vector<double> times, double offset) {
        for (double& t : times) t += offset;
        return times;
    }
};

TEST_F(GoogleMediationManagerTest, AFailedAppOpenLoadRetriesAfterOneSecondOfRealTime) {
    // App-open is this adapter's in both configurations where it starts.
    for (Configuration configuration : {Configuration::Both, Configuration::MediationFormatsOff}) {
        SCOPED_TRACE(Name(configuration));
        engine::LogCapture log;
        Boot(configuration, [] { MobileAdsSdk::Settings().FillRate = 0; });
        // Scaled time stands still from here, so a retry timer that counted it would never fire
        // and only the load at 1.0 would be recorded.
        engine::Time::SetTimeScale(0);
        RunTo(5.0);
        EXPECT_EQ(Ads::AppOpen::Source(), "gg");
        // Asked at 1.0, failed at 2.0, asked again 1 s later at 3.0, failed at 4.0, asked at 5.0.
        // RunTo(5.0) includes the frame that reaches 5.0, so the third load is in the list.
        EXPECT_EQ(MobileTimes("Load", "gg-app-open"), (std::vector<double>{1.0, 3.0, 5.0}));
        EXPECT_TRUE(log.Contains(LogKind::Error,
                                 "Google Debug.app open ad failed to load an ad with error : "
                                 "Code: 3, Message: No fill., Domain: mobile-ads"));
        EXPECT_EQ(Ads::AppOpen::AdsError().ErrorCode, "3");
        EXPECT_EQ(Ads::AppOpen::AdsError().Domain, "mobile-ads");
        EXPECT_NE(Ads::AppOpen::AdsError().ErrorResponse.find("ResponseId"), std::string::npos);
    }
}

TEST_F(GoogleMediationManagerTest,
       AFailedInterstitialLoadRetriesAfterTwoSecondsIndefinitelyWithOnePendingTimer) {
    BootServing([] { MobileAdsSdk::Settings().FillRate = 0; });
    RunTo(13.0);
    // A round takes 3 s: 1 s until the failure, then 2 s until the retry. The gap is the same
    // after the fourth failure at 11.0 as after the first at 2.0, so the delay does not grow.
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), (std::vector<double>{1.0, 4.0, 7.0, 10.0, 13.0}));

    // A second retry asked for within the 2 s replaces the first: one load, 2.0 s after the second.
    RunTo(14.0);  // failed at 14.0: a retry is pending for 16.0
    EXPECT_TRUE(Google().InterRetryTimer().IsRunning());
    RunTo(15.0);
    // This call at 15.0 moves the due time from 16.0 to 17.0. If the first timer stayed alive as
    // well, the list below would also hold a load at 16.0.
    Google().RetryLoadAdsInter();
    RunTo(18.0);
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), (std::vector<double>{1.0, 4.0, 7.0, 10.0, 13.0, 17.0}));
}

TEST_F(GoogleMediationManagerTest, AFailedRewardedLoadIsNotRetried) {
    BootServing([] { MobileAdsSdk::Settings().FillRate = 0; });
    int failures = 0;
    Ads::Reward::EventLoadFail().AddEvent(engine::Action<>([&] { ++failures; }), 0);
    // The failure arrives at 2.0, which leaves 18 s in which a retry would show up as a second
    // load.
    RunTo(20.0);
    EXPECT_EQ(MobileTimes("Load", "gg-reward"), std::vector<double>{1.0});
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Ads::Reward::CouldShow());
}

TEST_F(GoogleMediationManagerTest, ARewardedAdReportsItsRewardBeforeItsCloseAndReloadsOneSecondLater) {
    // At rate 0 the SDK reports the reward as earned; at rate 1 it closes the ad without that
    // report. The grant, the event order and the reload must come out the same for both.
    for (double closeBeforeEarn : {0.0, 1.0}) {
        SCOPED_TRACE(closeBeforeEarn);
        engine::LogCapture log(engine::LogCapture::TakeTraces);
        BootServing([&] { MobileAdsSdk::Settings().CloseBeforeEarnRate = closeBeforeEarn; });
        std::vector<std::string> order;
        Ads::Reward::EventReceiveReward().AddEvent(engine::Action<>([&] { order.push_back("reward"); }), 0);
        Ads::Reward::EventClosed().AddEvent(engine::Action<>([&] { order.push_back("closed"); }), 0);
        int granted = 0;
        RunTo(2.0);
        Ads::Reward::Show("claim_bow", engine::Action<>([&] { ++granted; }), {});
        RunTo(10.0);
        // Granted whether or not the SDK reported the reward earned.
        EXPECT_EQ(granted, 1);
        EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
        EXPECT_EQ(MobileAdsSdk::Count("UserEarnedReward"), closeBeforeEarn > 0 ? 0u : 1u);
        // The trace line follows the SDK's own report, so it is missing when the reward was
        // granted without one.
        EXPECT_EQ(log.Contains(LogKind::Trace, "Rewarded ad rewarded the user. Type: coins, amount: 1."),
                  closeBeforeEarn == 0);
        const std::vector<double> closed = MobileTimes("AdClosed", "gg-reward");
        ASSERT_EQ(closed.size(), 1u);
        // The reload delay is counted from the close, not from the Show call.
        EXPECT_EQ(MobileTimes("Load", "gg-reward"), (std::vector<double>{1.0, closed[0] + 1.0}));
    }
}

TEST_F(GoogleMediationManagerTest,
       AFailedBannerLoadShowsItAgainThreeSecondsOfScaledTimeLaterAndWaitsWhilePaused) {
    BootServing([] {
        MobileAdsSdk::Settings().FillRate = 0;
        Ads::CollapseBanner::ShowBanner(false, "default");
    });
    RunTo(5.5);
    // Requested before any binder: carried out by the bind at 1.0 s; failed at 2.0 s; again at 5.0 s.
    EXPECT_EQ(MobileTimes("LoadBanner", "gg-banner"), (std::vector<double>{1.0, 5.0}));
    // The load asked at 5.0 is still unanswered, so the pause begins before the retry timer does.
    // The SDK answers in real time and fails at 6.0 all the same, but the 3 s of scaled time start
    // to pass only at 20.0, which gives 23.0.
    engine::Time::SetTimeScale(0);
    RunTo(20.0);  // failed at 6.0 s; the retry waits while the game is paused
    EXPECT_EQ(MobileTimes("LoadBanner", "gg-banner"), (std::vector<double>{1.0, 5.0}));
    engine::Time::SetTimeScale(1);
    RunTo(23.0);
    EXPECT_EQ(MobileTimes("LoadBanner", "gg-banner"), (std::vector<double>{1.0, 5.0, 23.0}));
    // No longer requested: the pending retry shows nothing.
    RunTo(24.0);
    // The third load fails at 24.0 and its retry would be due at 27.0. Running on to 30.0 passes
    // that point, so a count of 3 shows that no load followed the hide.
    Ads::CollapseBanner::HideBanner();
    RunTo(30.0);
    EXPECT_EQ(MobileTimes("LoadBanner", "gg-banner").size(), 3u);
    EXPECT_EQ(MobileAdsSdk::Count("DestroyBanner"), 1u);
}

TEST_F(GoogleMediationManagerTest,
       EveryBannerRequestCarriesTheCollapsibleExtraOnlyWhileTheBannerIsCollapsible) {
    for (bool collapsible : {false, true}) {
        SCOPED_TRACE(collapsible);
        BootServing([&] { Ads::CollapseBanner::ShowBanner(collapsible, "default"); });
        // The request made before the boot is carried out at 1.0, so the load record exists by
        // then; its answer, due at 2.0, is not needed.
        RunTo(1.0);
        const engine::SdkRecord* load = MobileAdsSdk::Last("LoadBanner");
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->Detail, collapsible ? "collapsible=bottom" : "");
        EXPECT_EQ(MobileAdsSdk::Last("CreateBannerView")->Detail, "320x50 bottom");
    }
}

TEST_F(GoogleMediationManagerTest, ABannerImpressionMarksTheBannerDisplayedWithoutARevenueReportOrALayout) {
    BootServing([] { Ads::CollapseBanner::ShowBanner(false, "default"); });
    int revenue = 0;
    Ads::Revenue::EventTrackRev().Add(
        engine::Action<const AdsRevTrack&>([&](const AdsRevTrack&) { ++revenue; }));
    RunTo(2.0);
    EXPECT_TRUE(Ads::CollapseBanner::IsReallyShowing());
    // The mediation adapter reports both revenue and a pixel size for its banner. With this one a
    // revenue listener hears nothing and the size stays at zero, so layout code cannot rely on it.
    EXPECT_EQ(revenue, 0);
    EXPECT_EQ(Ads::CollapseBanner::Size(), engine::Vector2(0, 0));
}

TEST_F(GoogleMediationManagerTest, AnInterstitialPaidInMicroUnitsReachesTheFacadeUnscaled) {
    BootServing();
    std::vector<AdsRevTrack> revenue;
    Ads::Revenue::EventTrackRev().Add(
        engine::Action<const AdsRevTrack&>([&](const AdsRevTrack& r) { revenue.push_back(r); }));
    RunTo(2.0);
    Ads::Inter::Show("level_win", {}, {}, -1);
    RunTo(2.5);
    ASSERT_EQ(revenue.size(), 1u);
    // In micro units 1500 stands for 0.0015 of the currency in RevCode. The mediation adapter
    // reports whole units, such as 0.002, so a listener that adds up both sources has to scale by
    // source.
    EXPECT_EQ(revenue[0].RevValue, 1500.0);
    EXPECT_EQ(revenue[0].CountryCode, "US");
    EXPECT_EQ(revenue[0].RevCode, "USD");
    EXPECT_EQ(revenue[0].UnitId, "gg-inter");
    EXPECT_EQ(revenue[0].AdsSource, "google_ads");
    EXPECT_EQ(revenue[0].Format, "UnDefined");
    // The placement passed to Show, level_win, does not reach this adapter's revenue report.
    EXPECT_EQ(revenue[0].PlaceMent, "UnDefined");
}

TEST_F(GoogleMediationManagerTest, ALoadAnsweredWithNeitherAnAdNorAnErrorIsAFailureAndStillRetries) {
    engine::LogCapture log;
    BootServing([] {
        // FillRate 0 makes the loads fail, and EmptyAnswerRate 1 turns those failures into answers
        // that carry no error, so the adapter has nothing to read a code or message from.
        MobileAdsSdk::Settings().FillRate = 0;
        MobileAdsSdk::Settings().EmptyAnswerRate = 1;
    });
    RunTo(4.0);
    // The first three loads are answered at 2.0. The app-open retry goes out at 3.0 and is
    // answered at 4.0, while the interstitial retry only goes out at 4.0 and would be answered at
    // 5.0.
    EXPECT_EQ(MobileAdsSdk::Count("AdLoadAnsweredNothing"),
              4u);  // app-open, interstitial, rewarded, app-open
    const Ads::AdsError& error = Ads::Inter::AdsError();
    EXPECT_EQ(error.Domain, "UnDefined");
    EXPECT_EQ(error.ErrorCode, "UnDefined");
    EXPECT_EQ(error.ErrorMessage, "UnDefined");
    EXPECT_TRUE(log.Contains(LogKind::Error,
                             "Google interstitial ad failed to load an ad with error : (no error reported)"));
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), (std::vector<double>{1.0, 4.0}));
}

TEST_F(GoogleMediationManagerTest, AnAppOpenRequestedBeforeAnyAdLoadedIsShownAsSoonAsOneLoads) {
    engine::LogCapture log;
    BootServing();
    RunTo(1.0);
    // The app-open load was asked at 1.0 and is answered at 2.0, so this Show falls in the gap. It
    // logs an error, yet the request is kept as a flag that the load's answer acts on.
    Ads::AppOpen::Show("app_open", {}, {}, -1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Google Debug.App open ad is not ready yet."));
    EXPECT_TRUE(Google().IsAppOpenRequested());
    RunTo(2.0);
    EXPECT_EQ(MobileTimes("Show", "gg-app-open"), std::vector<double>{2.0});
    // The flag is used up by the show. Left set, it would let a later load open an ad nobody asked
    // for.
    EXPECT_FALSE(Google().IsAppOpenRequested());
}

TEST_F(GoogleMediationManagerTest, DisplayFailuresCarryTheCauseOnlyForAppOpenAndReload) {
    BootServing([] { MobileAdsSdk::Settings().DisplayFailureRate = 1; });
    RunTo(2.0);
    Ads::AppOpen::Show("app_open", {}, {}, -1);
    RunTo(2.5);
    EXPECT_EQ(Ads::AppOpen::AdsError().ErrorResponse,
              "Code: 1, Message: The renderer could not start., Domain: stand-in-network");
    const std::vector<double> appOpenFailed = MobileTimes("AdFailedToOpen", "gg-app-open");
    ASSERT_EQ(appOpenFailed.size(), 1u);
    // App-open asks for its next ad in the same frame as the display failure, while the
    // interstitial below waits 2 s after its own.
    EXPECT_EQ(MobileTimes("Load", "gg-app-open"), (std::vector<double>{1.0, appOpenFailed[0]}));

    Ads::Inter::Show("level_win", {}, {}, -1);
    // The 2.5 s leave room for the display failure and for the 2 s reload delay that follows it.
    RunTo(5.0);
    EXPECT_EQ(Ads::Inter::AdsError().ErrorResponse, "");
    EXPECT_EQ(Ads::Inter::AdsError().ErrorCode, "0");
    const std::vector<double> interFailed = MobileTimes("AdFailedToOpen", "gg-inter");
    ASSERT_EQ(interFailed.size(), 1u);
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), (std::vector<double>{1.0, interFailed[0] + 2.0}));
}

TEST_F(GoogleMediationManagerTest, EachFullScreenFormatReloadsAfterItsCloseEvenWhenAListenerThrows) {
    struct Case {
        const char* what;
        const char* unit;
        // The delay is counted from the close in all three rows, also in the last, where the
        // listener throws earlier, on the reward event.
        double reloadAfter;
    } cases[] = {{"app-open close", "gg-app-open", 0.0},
                 {"interstitial close", "gg-inter", 2.0},
                 {"rewarded reward", "gg-reward", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootServing();
        const engine::Action<> fail([] { throw std::runtime_error("listener failed"); });
        const std::string unit = c.unit;
        if (unit == "gg-app-open") Ads::AppOpen::EventClosed().Add(fail);
        if (unit == "gg-inter") Ads::Inter::EventClosed().AddEvent(fail, 0);
        if (unit == "gg-reward") Ads::Reward::EventReceiveReward().AddEvent(fail, 0);
        RunTo(2.0);
        // Created once the loads have been answered, so the exception found below comes from the
        // show or what follows it.
        engine::LogCapture log;
        if (unit == "gg-app-open") Ads::AppOpen::Show("app_open", {}, {}, -1);
        if (unit == "gg-inter") Ads::Inter::Show("level_win", {}, {}, -1);
        if (unit == "gg-reward") Ads::Reward::Show("claim_bow", {}, {});
        RunTo(10.0);
        EXPECT_TRUE(log.Contains(LogKind::Exception, "listener failed"));
        const std::vector<double> closed = MobileTimes("AdClosed", unit);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(MobileTimes("Load", unit), (std::vector<double>{1.0, closed[0] + c.reloadAfter}));
    }
}

TEST_F(GoogleMediationManagerTest, AFailedLoadIsRetriedEvenWhenALoadFailureListenerThrows) {
    BootServing([] { MobileAdsSdk::Settings().FillRate = 0; });
    const engine::Action<> fail([] { throw std::runtime_error("listener failed"); });
    Ads::AppOpen::EventLoadFail().Add(fail);
    Ads::Inter::EventLoadFail().AddEvent(fail, 0);
    engine::LogCapture log;
    // The listeners are in place before the first failures at 2.0, so they throw on the first
    // round already. The load times below still match those of the tests without a throwing
    // listener.
    RunTo(5.0);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "listener failed"));
    EXPECT_EQ(MobileTimes("Load", "gg-app-open"), (std::vector<double>{1.0, 3.0, 5.0}));
    EXPECT_EQ(MobileTimes("Load", "gg-inter"), (std::vector<double>{1.0, 4.0}));
}

}  // namespace
}  // namespace vendortest
