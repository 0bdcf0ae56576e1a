/*
 * Runs ad requests, shows and banner refreshes on a world's clock and checks the callbacks that
 * come back. Load, Show and LoadAd return before their outcome is delivered, so a test makes the
 * request, steps the world with Simulate and only then reads what was collected. The fixture's
 * Load wraps that sequence for full-screen ads, and Listen writes an ad's events into one list so
 * that their order can be compared. Settings() holds the rates that decide an outcome; most tests
 * use 0 or 1 to make it certain.
 */
#include "engine/sdk/MobileAdsSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AppCallbackRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::MobileAdErrorPtr;
using engine::MobileAdFormat;
using engine::MobileAdsSdk;
using engine::MobileFullScreenAdPtr;

class MobileAdsSdkTest : public ::testing::Test, protected testsupport::ReplaceableWorld {
protected:
    // The option belongs to the world, so a test that calls Fresh() has to set it again before its
    // first request.
    void SetUp() override { MobileAdsSdk::SetRaiseAdEventsOnMainThread(true); }

    // Loads one ad of the format and returns what the callback got.
    struct Loaded {
        // Counted because both pointers may rightly be null: only the count tells an empty answer
        // (1) from no answer (0).
        int Calls = 0;
        MobileFullScreenAdPtr Ad;
        MobileAdErrorPtr Error;
    };
    Loaded Load(MobileAdFormat format, const std::string& unit) {
        Loaded loaded;
        // The callback writes to a local by reference, so the Simulate below has to reach the
        // delivery before this function returns.
        MobileAdsSdk::Load(
            format, unit, {},
            engine::MobileAdLoadCallback([&](const MobileFullScreenAdPtr& ad, const MobileAdErrorPtr& e) {
                ++loaded.Calls;
                loaded.Ad = ad;
                loaded.Error = e;
            }));
        EXPECT_EQ(loaded.Calls, 0);  // never inside the call
        // Runs a second past LoadDelay in steps of 0.125, which leaves room for the answer to
        // arrive a step or more after the delay is over.
        W().Simulate(MobileAdsSdk::Settings().LoadDelay + 1.0, 0.125);
        return loaded;
    }
    // The handlers keep a pointer to the fixture and append to _heard, so calling this twice for
    // one ad would record its events twice.
    void Listen(engine::MobileFullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened.Add(engine::Action<>([this] { _heard.push_back("opened"); }));
        ad.OnAdImpressionRecorded.Add(engine::Action<>([this] { _heard.push_back("impression"); }));
        ad.OnAdPaid.Add(engine::Action<const engine::MobileAdValue&>([this](const engine::MobileAdValue& v) {
            // Value is an integer type: std::to_string gives "1500" here, where a floating-point
            // type would give "1500.000000".
            _heard.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode);
        }));
        ad.OnAdFullScreenContentClosed.Add(engine::Action<>([this] { _heard.push_back("closed"); }));
        ad.OnAdFullScreenContentFailed.Add(engine::Action<const MobileAdErrorPtr&>(
            [this](const MobileAdErrorPtr& e) { _heard.push_back("failed " + e->GetMessage()); }));
    }

    // Events in order of arrival, both from Listen and from an AppCallbackRecorder pointed at it.
    // Tests clear it between phases to compare one phase alone.
    std::vector<std::string> _heard;
};

TEST_F(MobileAdsSdkTest, ACallbackOfARequestMadeBeforeTheMainThreadOptionIsRecordedAsAViolation) {
    testsupport::TestWorld& fresh = Fresh();  // a new World: the option is off again
    EXPECT_FALSE(MobileAdsSdk::RaisesAdEventsOnMainThread());
    bool done = false;
    MobileAdsSdk::Initialize(
        engine::Action<const engine::MobileAdsInitStatus&>([&](const auto&) { done = true; }));
    MobileAdsSdk::SetRaiseAdEventsOnMainThread(true);  // too late for the request already made
    engine::LogCapture log;
    fresh.Simulate(1.0, 0.125);
    // A violation does not hold the callback back; it still runs, and the violation is recorded
    // and logged as one error besides.
    EXPECT_TRUE(done);
    ASSERT_EQ(MobileAdsSdk::Violations().size(), 1u);
    EXPECT_NE(MobileAdsSdk::Violations()[0].find("InitializationComplete"), std::string::npos);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);

    // This request is made with the option on, so the count stays at 1. An empty action is
    // accepted as the callback.
    MobileAdsSdk::Initialize({});
    fresh.Simulate(1.0, 0.125);
    EXPECT_EQ(MobileAdsSdk::Violations().size(), 1u);
}

TEST_F(MobileAdsSdkTest, ALoadAnswersOnceWithAnAdNeitherOrAnErrorWithItsResponseInformation) {
    struct Case {
        // The rates of a filled and of an empty answer; what neither covers is an error, so 0 and
        // 0 make the load fail.
        double fill, empty;
        bool ad, error;
    } cases[] = {{1, 0, true, false}, {0, 1, false, false}, {0, 0, false, true}};
    for (const Case& c : cases) {
        // Gives the rows the distinct labels 1, 2 and 0 in a failure message.
        SCOPED_TRACE(c.fill + 2 * c.empty);
        MobileAdsSdk::Settings().FillRate = c.fill;
        MobileAdsSdk::Settings().EmptyAnswerRate = c.empty;
        // Set for each row, but it shows only in the failing one, where code 2 comes back with its
        // matching message.
        MobileAdsSdk::Settings().LoadErrorCode = 2;
        const Loaded loaded = Load(MobileAdFormat::Interstitial, "unit");
        EXPECT_EQ(loaded.Calls, 1);
        EXPECT_EQ(static_cast<bool>(loaded.Ad), c.ad);
        EXPECT_EQ(static_cast<bool>(loaded.Error), c.error);
        if (loaded.Ad) {
            EXPECT_EQ(loaded.Ad->GetAdUnitID(), "unit");
            ASSERT_TRUE(loaded.Ad->GetResponseInfo());
            EXPECT_TRUE(loaded.Ad->CanShowAd());
        }
        if (loaded.Error) {
            EXPECT_EQ(loaded.Error->GetDomain(), "mobile-ads");
            EXPECT_EQ(loaded.Error->GetCode(), 2);
            EXPECT_EQ(loaded.Error->GetMessage(), "Network error.");
            EXPECT_TRUE(loaded.Error->GetResponseInfo());
            // A load error has no cause, unlike the display failure tested further down.
            EXPECT_FALSE(loaded.Error->GetCause());
        }
    }
}

TEST_F(MobileAdsSdkTest, AShownAdOpensPausesTheApplicationAndClosesAfterItsLength) {
    auto& object = engine::GameObject::Create("listener");
    // The recorder shares the list with Listen, so the application's pause and focus callbacks are
    // ordered against the ad's own events.
    object.AddComponent<testsupport::AppCallbackRecorder>().Heard = &_heard;
    const Loaded loaded = Load(MobileAdFormat::Interstitial, "unit");
    ASSERT_TRUE(loaded.Ad);
    Listen(*loaded.Ad);
    loaded.Ad->Show();
    // The ad counts as used from the Show call itself: it can no longer be shown although no event
    // has been heard yet.
    EXPECT_FALSE(loaded.Ad->CanShowAd());
    EXPECT_TRUE(_heard.empty());
    W().Simulate(0.125, 0.125);
    EXPECT_EQ(_heard,
              (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "unfocus", "pause"}));
    EXPECT_TRUE(loaded.Ad->IsOpen());
    _heard.clear();
    W().Simulate(5.0, 0.125);
    // The application gets its resume and focus back before the closed event, so a closed handler
    // runs with the application active again.
    EXPECT_EQ(_heard, (std::vector<std::string>{"resume", "focus", "closed"}));

    _heard.clear();
    loaded.Ad->Show();  // once shown, never again
    W().Simulate(0.5, 0.125);
    EXPECT_EQ(_heard, (std::vector<std::string>{"failed The ad has already been used."}));
}

TEST_F(MobileAdsSdkTest, ARewardedAdEarnsItsRewardBeforeItClosesUnlessItClosesEarly) {
    for (double early : {0.0, 1.0}) {
        SCOPED_TRACE(early);
        MobileAdsSdk::Settings().CloseBeforeEarnRate = early;
        const Loaded loaded = Load(MobileAdFormat::Rewarded, "reward");
        ASSERT_TRUE(loaded.Ad);
        // The fixture's list outlives the loop body, so events of the first round would otherwise
        // count in the second.
        _heard.clear();
        Listen(*loaded.Ad);
        loaded.Ad->Show(engine::Action<const engine::MobileReward&>(
            [this](const engine::MobileReward& r) { _heard.push_back("earned " + r.Type); }));
        // One step to open plus 2.5 seconds. An early close has happened by then, while a full
        // showing is still running with its reward unearned.
        W().Simulate(0.125 + 2.5, 0.125);
        // No AppCallbackRecorder is attached in this test, so the last entry of a running ad is
        // its payment and not "pause".
        EXPECT_EQ(_heard.back(), early > 0 ? "closed" : "paid 1500 USD");
        W().Simulate(2.5, 0.125);
        EXPECT_EQ(_heard.back(), "closed");
        // With "closed" checked as the last entry, a count of one also proves that the reward came
        // before the close.
        EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "earned coins"), early > 0 ? 0 : 1);
    }
}

TEST_F(MobileAdsSdkTest, ADisplayFailureCarriesACause) {
    // Affects showing only: the load below still returns an ad, and the failure arrives after
    // Show.
    MobileAdsSdk::Settings().DisplayFailureRate = 1;
    const Loaded loaded = Load(MobileAdFormat::AppOpen, "open");
    ASSERT_TRUE(loaded.Ad);
    MobileAdErrorPtr error;
    loaded.Ad->OnAdFullScreenContentFailed.Add(
        engine::Action<const MobileAdErrorPtr&>([&](const MobileAdErrorPtr& e) { error = e; }));
    loaded.Ad->Show();
    W().Simulate(0.25, 0.125);
    ASSERT_TRUE(error);
    ASSERT_TRUE(error->GetCause());
    EXPECT_EQ(error->GetCause()->GetMessage(), "The renderer could not start.");
    EXPECT_FALSE(loaded.Ad->IsOpen());
}

TEST_F(MobileAdsSdkTest, ABannerViewReportsLoadedAndPaidAtEveryRefreshUntilDestroyed) {
    auto view = MobileAdsSdk::CreateBannerView("banner", engine::MobileAdSize::Banner(),
                                               engine::MobileAdPosition::Bottom);
    int loaded = 0, paid = 0, failed = 0;
    view->OnBannerAdLoaded.Add(engine::Action<>([&] { ++loaded; }));
    view->OnAdPaid.Add(
        engine::Action<const engine::MobileAdValue&>([&](const engine::MobileAdValue&) { ++paid; }));
    view->OnBannerAdLoadFailed.Add(
        engine::Action<const MobileAdErrorPtr&>([&](const MobileAdErrorPtr&) { ++failed; }));
    engine::MobileAdRequest request;
    // Extras appear in the recorded call's detail as key=value, which is checked before any time
    // has passed.
    request.AddExtra("collapsible", "bottom");
    view->LoadAd(request);
    EXPECT_EQ(MobileAdsSdk::Last("LoadBanner")->Detail, "collapsible=bottom");
    W().Simulate(1.0, 0.125);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(view->IsShowing());
    W().Simulate(60.0, 0.125);
    // Two refreshes fit into these 60 seconds, so 1 + 2 = 3, and each of them is paid as well.
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(paid, 3);
    view->LoadAd({});  // replaces the refresh cycle
    // Changed after LoadAd and still decisive, so the outcome is settled later than the request.
    // Setting the rate before LoadAd would not test that.
    MobileAdsSdk::Settings().FillRate = 0;
    W().Simulate(60.0, 0.125);
    EXPECT_EQ(failed, 1);  // no refresh after a failed load
    EXPECT_EQ(loaded, 3);
    // The failed load also ends the showing of the ad loaded earlier.
    EXPECT_FALSE(view->IsShowing());
    MobileAdsSdk::Settings().FillRate = 1;
    view->LoadAd({});
    // Destroyed with a load still pending. That load must not be delivered, which is why the count
    // stays at 3 over the next minute.
    view->Destroy();
    W().Simulate(60.0, 0.125);
    EXPECT_EQ(loaded, 3);
    EXPECT_TRUE(MobileAdsSdk::LiveBanners().empty());
}

TEST_F(MobileAdsSdkTest, TheSameSeedGivesTheSameOutcomes) {
    // Each call takes a new world, so the draws start again from the seed. The option and the
    // settings have to follow Fresh(), since they go with the world it replaces.
    auto outcomes = [this](std::uint64_t seed) {
        testsupport::TestWorld& world = Fresh();
        MobileAdsSdk::SetRaiseAdEventsOnMainThread(true);
        MobileAdsSdk::Settings().FillRate = 0.5;
        MobileAdsSdk::Settings().Seed = seed;
        std::string out;
        for (int i = 0; i < 16; ++i)
            MobileAdsSdk::Load(
                MobileAdFormat::Interstitial, "u", {},
                engine::MobileAdLoadCallback([&out](const MobileFullScreenAdPtr& ad,
                                                    const MobileAdErrorPtr&) { out += ad ? "F" : "-"; }));
        // Long enough for all sixteen answers; the string has one letter for each, 'F' for an ad
        // and '-' for none.
        world.Simulate(2.0, 0.125);
        return out;
    };
    EXPECT_EQ(outcomes(3), outcomes(3));
    EXPECT_NE(outcomes(3), outcomes(4));
    // Both letters have to occur, otherwise the rate of 0.5 would not be deciding anything.
    EXPECT_NE(outcomes(3).find('F'), std::string::npos);
    EXPECT_NE(outcomes(3).find('-'), std::string::npos);
}

}  // namespace
