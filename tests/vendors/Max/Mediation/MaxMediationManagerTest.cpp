/*
 * Runs the mediation adapter through the Ads facade on the same stepped clock and checks its view
 * layout, its load and reload times, the errors and revenue it passes on, and the order of its
 * events. The adapter sets its formats up at 0.5 s, when the SDK reports that it is initialised,
 * and a load is answered 1 s after it is asked, so 0.5 and 1.5 are the starting points of most
 * expectations. Settings that the set-up reads go in through TuneMax or the boot callback, because
 * after 0.5 s they would come too late.
 */
#include "velmora/_Game/Vendors/Max/Mediation/MaxMediationManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "tests/vendors/support/VendorTestWorld.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/Screen/ScreenExtensions.h"

namespace vendortest {
namespace {

using engine::AdMediationSdk;
using engine::LogKind;
using velmora::MaxMediationManager;
using velmora::ScreenExtensions;

class MaxMediationManagerTest : public VendorTest {
protected:
    // Counts Info entries whose whole text equals the given one, where a longer line that merely
    // includes it does not count. The tests need the number of lines, not just their presence, to
    // show that something happened once or was repeated.
    static std::size_t InfoCount(const engine::LogCapture& log, const std::string& text) {
        std::size_t n = 0;
        for (const auto& e : log.Entries()) n += e.Kind == LogKind::Info && e.Text == text;
        return n;
    }
};

TEST_F(MaxMediationManagerTest, TheBannerSitsOnTheScreensLowerEdgeAndTheMediumRectangleAboveIt) {
    struct Case {
        const char* what;
        bool banner;
        float safeHeight;
    } cases[] = {{"banner on, full screen", true, 2400},
                 {"banner off", false, 2400},
                 {"banner off, inset", false, 2300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda holds a reference to c, which is valid because Boot calls it within this
        // iteration. TuneMax stays set on the fixture afterwards, but the next iteration replaces
        // it before booting again.
        TuneMax = [&](MaxMediationManager& max) { max.BannerInfo.IsEnable = c.banner; };
        Boot(Configuration::Both,
             [&] { engine::Screen::SetSafeArea(engine::Rect(0, 0, 1080, c.safeHeight)); });
        RunTo(0.5);
        // At 420 DPI one dp is 2.625 pixels, so 1080 pixels are about 411.4 dp. The banner spans
        // the full width, and the SDK derives its height from that width in dp.
        const float wDp = ScreenExtensions::PixelToDp(1080);
        const float sizeX = ScreenExtensions::DpToPixel(wDp);
        const float sizeY = ScreenExtensions::DpToPixel(AdMediationSdk::GetAdaptiveBannerHeight(wDp));
        // With the banner off the medium rectangle moves down by the banner's height and keeps
        // only the 30 pixel margin.
        const float bannerY = c.banner ? sizeY : 0;
        if (c.banner) {
            EXPECT_FLOAT_EQ(wDp, 1080.0f * 160 / 420);
            EXPECT_EQ(Ads::CollapseBanner::Size(), engine::Vector2(sizeX, sizeY));
            EXPECT_EQ(Ads::CollapseBanner::Position(), engine::Vector2(540 - sizeX * 0.5f, 2400 - sizeY));
            const engine::MediationViewState* view = AdMediationSdk::BannerView("max-banner");
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Position, engine::MediationBannerPosition::BottomCenter);
            EXPECT_FLOAT_EQ(view->WidthDp, wDp);
            EXPECT_EQ(view->BackgroundColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
            // The view is created hidden during set-up; showing it takes a separate request
            // through the facade.
            EXPECT_FALSE(view->Shown);
        } else {
            EXPECT_EQ(AdMediationSdk::BannerView("max-banner"), nullptr);
            EXPECT_EQ(Ads::CollapseBanner::Size(), engine::Vector2(0, 0));
        }
        const float mrecX = ScreenExtensions::DpToPixel(300);
        const float mrecY = ScreenExtensions::DpToPixel(250);
        // The rectangle of 300 x 250 dp is 787.5 x 656.25 pixels, so x is 540 - 393.75 = 146.25.
        // With the banner off y is 2400 - 656.25 - 30 = 1713.75, and 1613.75 when the safe height
        // is 2300.
        const engine::Vector2 position(540 - mrecX * 0.5f, c.safeHeight - mrecY - bannerY - 30);
        EXPECT_EQ(Ads::Mrec::Size(), engine::Vector2(mrecX, mrecY));
        EXPECT_EQ(Ads::Mrec::Position(), position);
        const engine::MediationViewState* mrec = AdMediationSdk::MRecView("max-mrec");
        ASSERT_NE(mrec, nullptr);
        // The facade keeps the position in pixels while the SDK is given dp, so the adapter has to
        // convert at this border.
        EXPECT_FLOAT_EQ(mrec->XDp, ScreenExtensions::PixelToDp(position.x));
        EXPECT_FLOAT_EQ(mrec->YDp, ScreenExtensions::PixelToDp(position.y));
    }
}

TEST_F(MaxMediationManagerTest, FailedFullScreenLoadsRetryAfterOneSecondOfRealTimeEvenAtTimeScaleZero) {
    engine::LogCapture log;
    Boot(Configuration::Both, [] { AdMediationSdk::Settings().FillRate = 0; });
    engine::Time::SetTimeScale(0);
    RunTo(5.0);
    // Set up at 0.5 s; each load fails 1 s after it is asked; the retry follows 1 s later.
    EXPECT_EQ(MediationTimes("LoadInterstitial", "max-inter"), (std::vector<double>{0.5, 2.5, 4.5}));
    EXPECT_EQ(MediationTimes("LoadRewardedAd", "max-reward"), (std::vector<double>{0.5, 2.5, 4.5}));
    EXPECT_EQ(InfoCount(log, "MaxInter Try to load"), 3u);
    // Three attempts but two failures: those of 0.5 and 2.5 fail at 1.5 and 3.5, and the one of
    // 4.5 would fail at 5.5, after the run has ended.
    EXPECT_EQ(InfoCount(log, "MaxInterLoadFail"), 2u);
    EXPECT_EQ(Ads::Inter::AdsError().Domain, "max-inter");
    EXPECT_EQ(Ads::Inter::AdsError().ErrorCode, "NoFill");
    // Banner and medium rectangle failures are passed on and never retried by the adapter.
    EXPECT_EQ(AdMediationSdk::Count("CreateBanner"), 1u);
    EXPECT_EQ(Ads::Mrec::AdsError().ErrorCode, "UnDefined");
}

TEST_F(MaxMediationManagerTest, ALoadFailureCarriesTheErrorsSymbolicCodeMessageAndFailureInformation) {
    Boot(Configuration::Both, [] {
        AdMediationSdk::Settings().FillRate = 0;
        AdMediationSdk::Settings().LoadFailCode = engine::MediationErrorCode::NetworkTimeout;
    });
    // The load asked at 0.5 is answered exactly here. The code arrives as the enumerator's name
    // rather than a number, and Domain holds the ad unit id, unlike the mobile-ads adapter, which
    // puts the SDK's domain there.
    RunTo(1.5);
    const Ads::AdsError& error = Ads::Reward::AdsError();
    EXPECT_EQ(error.Domain, "max-reward");
    EXPECT_EQ(error.ErrorCode, "NetworkTimeout");
    EXPECT_EQ(error.ErrorMessage, "Failed to load ad: NetworkTimeout");
    EXPECT_EQ(error.ErrorResponse, "StandInNetwork: NetworkTimeout");
}

TEST_F(MaxMediationManagerTest, ASecondInitialisedNotificationLogsAgainAndSetsNothingUpAgain) {
    engine::LogCapture log;
    // The SDK raises its initialised event twice. Without a guard in the adapter the second one
    // would create a second banner and medium rectangle and start a second rewarded load.
    Boot(Configuration::Both, [] { AdMediationSdk::Settings().SecondInitialised = true; });
    RunTo(2.0);
    EXPECT_EQ(AdMediationSdk::Count("SdkInitialized"), 2u);
    EXPECT_EQ(InfoCount(log, "MaxMediation Init Done"), 2u);
    EXPECT_EQ(AdMediationSdk::Count("CreateBanner"), 1u);
    EXPECT_EQ(AdMediationSdk::Count("CreateMRec"), 1u);
    EXPECT_EQ(InfoCount(log, "Inter initialize init done"), 1u);
    EXPECT_EQ(AdMediationSdk::Count("LoadRewardedAd"), 1u);
}

TEST_F(MaxMediationManagerTest, TheInterstitialReadyTestWritesItsAnswerEveryTime) {
    Boot(Configuration::Both);
    RunTo(0.5);
    auto& max = *engine::FindObjectOfType<MaxMediationManager>();
    // Capturing starts after set-up, so the counts below cover the calls made here plus any the
    // adapter makes itself. Code in the adapter that asks for readiness between 0.5 and 1.5 would
    // change them.
    engine::LogCapture log;
    EXPECT_FALSE(max.IsInterReady());
    // The same question twice with the same answer must give two lines, so the log is not limited
    // to changes. The load asked at 0.5 is answered at 1.5, which turns the answer to true.
    EXPECT_FALSE(max.IsInterReady());
    RunTo(1.5);
    EXPECT_TRUE(max.IsInterReady());
    EXPECT_EQ(InfoCount(log, "Max Inter Ready False"), 2u);
    EXPECT_EQ(InfoCount(log, "Max Inter Ready True"), 1u);
}

TEST_F(MaxMediationManagerTest, AnInterstitialIsShownAtItsPlacementReportsWholeUnitsAndReloadsAtItsClose) {
    Boot(Configuration::Both, [] { AdMediationSdk::Settings().CountryCode = "VN"; });
    std::vector<AdsRevTrack> revenue;
    Ads::Revenue::EventTrackRev().Add(
        engine::Action<const AdsRevTrack&>([&](const AdsRevTrack& r) { revenue.push_back(r); }));
    int completed = 0;
    RunTo(1.5);
    Ads::Inter::Show("level_win", engine::Action<>([&] { ++completed; }), {}, -1);
    EXPECT_EQ(AdMediationSdk::Last("ShowInterstitial")->Detail, "level_win");
    // RunTo stops at the first frame not before its target: 1.6 is no multiple of 1/16, so the
    // clock ends at 1.625.
    RunTo(1.5 + 0.1);  // displayed and paid
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].CountryCode, "VN");
    // The amount is in whole units of RevCode, and the placement given to Show comes back in the
    // report; the mobile-ads adapter does neither.
    EXPECT_DOUBLE_EQ(revenue[0].RevValue, 0.002);
    EXPECT_EQ(revenue[0].RevCode, "USD");
    EXPECT_EQ(revenue[0].UnitId, "max-inter");
    EXPECT_EQ(revenue[0].AdsSource, "StandInNetwork");
    EXPECT_EQ(revenue[0].Format, "INTER");
    EXPECT_EQ(revenue[0].PlaceMent, "level_win");
    RunTo(1.6 + 5.0);
    EXPECT_EQ(completed, 1);
    // The second load carries the same time as the close, so there is no delay here, where the
    // mobile-ads interstitial waits 2 s.
    EXPECT_EQ(MediationTimes("LoadInterstitial"),
              (std::vector<double>{0.5, MediationTimes("InterstitialHidden")[0]}));
}

TEST_F(MaxMediationManagerTest, ADisplayFailureReloadsAtOnceAndPassesTheError) {
    Boot(Configuration::Both, [] { AdMediationSdk::Settings().DisplayFailureRate = 1; });
    int failed = 0;
    RunTo(1.5);
    Ads::Inter::Show("level_win", {}, engine::Action<>([&] { ++failed; }), -1);
    // Four frames after Show are enough for the failure to arrive and for the failure callback to
    // run.
    RunTo(1.75);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Ads::Inter::AdsError().ErrorCode, "AdDisplayFailed");
    EXPECT_EQ(Ads::Inter::AdsError().Domain, "max-inter");
    const std::vector<double> failures = MediationTimes("InterstitialDisplayFailed");
    ASSERT_EQ(failures.size(), 1u);
    // A display failure is followed by a load in the same frame. The 1 s wait applies to failed
    // loads only.
    EXPECT_EQ(MediationTimes("LoadInterstitial"), (std::vector<double>{0.5, failures[0]}));
}

TEST_F(MaxMediationManagerTest, ARewardedCloseAsksForTheNextLoadFirstAndTheRewardComesWithItsOwnCallback) {
    struct Case {
        double closeBeforeEarn;
        int rewards;
    } cases[] = {{0, 1}, {1, 0}};
    // At rate 0 the SDK reports the reward and the ad then closes; at rate 1 it closes without a
    // reward and nothing is granted. The mobile-ads adapter differs here: it grants in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeBeforeEarn);
        Boot(Configuration::Both,
             [&] { AdMediationSdk::Settings().CloseBeforeEarnRate = c.closeBeforeEarn; });
        std::vector<std::string> order;
        Ads::Reward::EventReceiveReward().AddEvent(engine::Action<>([&] { order.push_back("reward"); }), 0);
        Ads::Reward::EventClosed().AddEvent(
            engine::Action<>([&] {
                // The load count is read inside the listener, so it shows what was already asked
                // when the close event was raised. The first load is from set-up at 0.5; a count
                // of 2 means the next was asked before the listeners ran, so a listener that fails
                // cannot prevent it.
                order.push_back("closed after " + std::to_string(AdMediationSdk::Count("LoadRewardedAd")) +
                                " loads");
            }),
            0);
        int granted = 0;
        RunTo(1.5);
        Ads::Reward::Show("claim_bow", engine::Action<>([&] { ++granted; }), {});
        RunTo(8.0);
        EXPECT_EQ(granted, c.rewards);
        std::vector<std::string> expected;
        if (c.rewards) expected.push_back("reward");
        expected.push_back("closed after 2 loads");
        EXPECT_EQ(order, expected);
    }
}

TEST_F(MaxMediationManagerTest, ABannerImpressionMarksItDisplayedBeforeItsRevenueIsReported) {
    Boot(Configuration::Both, [] { Ads::CollapseBanner::ShowBanner(false, "default"); });
    std::vector<std::string> order;
    // Both listeners write to one list, so the test fixes the order between two separate events
    // and not just that each was raised.
    Ads::CollapseBanner::EventDisplayed().Add(engine::Action<>([&] { order.push_back("displayed"); }));
    Ads::CollapseBanner::EventReceiveRevenue().AddEvent(
        engine::Action<const AdsRevTrack&>(
            [&](const AdsRevTrack& r) { order.push_back("revenue " + r.Format); }),
        0);
    RunTo(0.5);
    // The request made before any binder is carried out by the mediation adapter's bind.
    EXPECT_EQ(MediationTimes("ShowBanner", "max-banner"), std::vector<double>{0.5});
    RunTo(1.5);  // its first load, while shown: an impression
    EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue BANNER"}));
    EXPECT_TRUE(Ads::CollapseBanner::IsReallyShowing());
    // Run is relative, so this goes from 1.5 to 31.5. A listener that counts revenue reports as
    // new banner displays would count too many.
    Run(30.0);  // a refresh: paid again, displayed only once per request
    EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue BANNER", "revenue BANNER"}));
}

TEST_F(MaxMediationManagerTest, TheInterstitialReloadsAfterItsCloseEvenWhenACloseListenerThrows) {
    Boot(Configuration::Both);
    Ads::Inter::EventClosed().AddEvent(engine::Action<>([] { throw std::runtime_error("listener failed"); }),
                                       0);
    RunTo(1.5);
    engine::LogCapture log;
    Ads::Inter::Show("level_win", {}, {}, -1);
    RunTo(8.0);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "listener failed"));
    const std::vector<double> hidden = MediationTimes("InterstitialHidden");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(MediationTimes("LoadInterstitial"), (std::vector<double>{0.5, hidden[0]}));
    // Being ready again shows that the load asked at the close was also answered, so the adapter
    // is fully usable after the exception.
    EXPECT_TRUE(engine::FindObjectOfType<MaxMediationManager>()->IsInterReady());
}

TEST_F(MaxMediationManagerTest, AFailedLoadIsRetriedEvenWhenALoadFailureListenerThrows) {
    Boot(Configuration::Both, [] { AdMediationSdk::Settings().FillRate = 0; });
    const engine::Action<> fail([] { throw std::runtime_error("listener failed"); });
    // One throwing action serves both events. The log check is met by either exception, while the
    // two load lists below prove the retry for each format: failed at 1.5, asked again at 2.5.
    Ads::Inter::EventLoadFail().AddEvent(fail, 0);
    Ads::Reward::EventLoadFail().AddEvent(fail, 0);
    engine::LogCapture log;
    RunTo(2.5);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "listener failed"));
    EXPECT_EQ(MediationTimes("LoadInterstitial"), (std::vector<double>{0.5, 2.5}));
    EXPECT_EQ(MediationTimes("LoadRewardedAd"), (std::vector<double>{0.5, 2.5}));
}

TEST_F(MaxMediationManagerTest, TheMediationDebuggerOpensOnlyOutsideProduction) {
    struct Case {
        const char* environment;
        std::size_t opened;
    } cases[] = {{"production", 0}, {"development", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // ShowDebugger is on in both rows, so the environment alone decides the result. It is set
        // in the boot callback because the adapter has to know it by the time it initialises at
        // 0.5.
        TuneMax = [](MaxMediationManager& max) { max.ShowDebugger = true; };
        Boot(Configuration::Both, [&] { velmora::App::SetEnviroment(c.environment); });
        RunTo(0.5);
        EXPECT_EQ(AdMediationSdk::Count("ShowMediationDebugger"), c.opened);
    }
}

}  // namespace
}  // namespace vendortest
