/*
 * Drives the ad mediation SDK through a simulated world and checks which callbacks arrive, in what
 * order and after how much simulated time. The SDK is reached through static calls, while its
 * notifications come as the world is stepped, so the tests subscribe first, then call, then
 * simulate, then compare. Handlers append short strings to a list, and comparing whole lists also
 * catches extra or misplaced events. Tests that try two settings build a new world for each pass.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AppCallbackRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AdMediationSdk;
using engine::MediationAdInfo;
using engine::MediationErrorInfo;

class AdMediationSdkTest : public ::testing::Test, protected testsupport::ReplaceableWorld {
protected:
    using AdEvent = engine::Action<const std::string&, const MediationAdInfo&>;
    // Builds a handler that logs "what unit", for example "loaded b". The label is captured by
    // value because the argument is usually a temporary that is gone before the event fires.
    AdEvent Hear(const std::string& what) {
        return AdEvent([this, what](const std::string& unit, const MediationAdInfo&) {
            _heard.push_back(what + " " + unit);
        });
    }
    void Run(double seconds) { W().Simulate(seconds, 0.125); }

    std::vector<std::string> _heard;
};

TEST_F(AdMediationSdkTest, InitialisationNotifiesLaterWithTheConfigurationAndOptionallyTwice) {
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        testsupport::TestWorld& world = Fresh();
        AdMediationSdk::Settings().SecondInitialised = twice;
        AdMediationSdk::Settings().CountryCode = "VN";
        std::vector<std::string> codes;
        AdMediationSdk::OnSdkInitializedEvent().Add(engine::Action<const engine::MediationSdkConfiguration&>(
            [&](const engine::MediationSdkConfiguration& c) { codes.push_back(c.CountryCode); }));
        // Both calls are counted, but the second notification depends on SecondInitialised: two
        // calls still give one code when it is false.
        AdMediationSdk::InitializeSdk();
        AdMediationSdk::InitializeSdk();
        // Nothing may be notified inside the call; the handler runs once the world is stepped.
        EXPECT_TRUE(codes.empty());
        world.Simulate(0.5, 0.125);
        EXPECT_TRUE(AdMediationSdk::IsInitialized());
        world.Simulate(2.0, 0.125);
        EXPECT_EQ(codes.size(), twice ? 2u : 1u);
        EXPECT_EQ(AdMediationSdk::Count("InitializeSdk"), 2u);
        EXPECT_EQ(AdMediationSdk::GetSdkConfiguration().CountryCode, "VN");
    }
}

TEST_F(AdMediationSdkTest, TheAdaptiveBannerHeightFollowsTheWidth) {
    EXPECT_EQ(AdMediationSdk::GetAdaptiveBannerHeight(411), 50);
    EXPECT_EQ(AdMediationSdk::GetAdaptiveBannerHeight(728), 90);
}

TEST_F(AdMediationSdkTest, ABannerLoadsByItselfHiddenAndIsPaidForOnlyWhileShown) {
    auto& events = AdMediationSdk::Banner();
    events.OnAdLoadedEvent.Add(Hear("loaded"));
    events.OnAdRevenuePaidEvent.Add(Hear("paid"));
    events.OnAdClickedEvent.Add(Hear("clicked"));
    events.OnAdExpandedEvent.Add(Hear("expanded"));
    events.OnAdCollapsedEvent.Add(Hear("collapsed"));
    AdMediationSdk::CreateBanner("b", engine::MediationBannerPosition::BottomCenter);
    AdMediationSdk::SetBannerWidth("b", 411);
    Run(1.0);
    // No load was requested, so creation alone led to it. There is no "paid" entry because the
    // banner has not been shown yet.
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded b"}));
    EXPECT_FLOAT_EQ(AdMediationSdk::BannerView("b")->WidthDp, 411);
    AdMediationSdk::ShowBanner("b");
    Run(0.125);
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded b", "paid b"}));
    Run(30.0);  // a refresh while shown
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded b", "paid b", "loaded b", "paid b"}));
    AdMediationSdk::UserClick("b");
    Run(5.0);
    // The list still holds the four earlier entries, so just its tail is compared. The collapse
    // follows the click without another call.
    EXPECT_EQ(std::vector<std::string>(_heard.end() - 3, _heard.end()),
              (std::vector<std::string>{"clicked b", "expanded b", "collapsed b"}));
    // Emptied so that the last check sees what happens after hiding and nothing else.
    _heard.clear();
    AdMediationSdk::HideBanner("b");
    Run(30.0);
    // A hidden banner goes on refreshing, but the load brings no payment.
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded b"}));
}

TEST_F(AdMediationSdkTest, AnInterstitialIsReadyOnceLoadedTakenByItsShowAndHiddenAfterItsLength) {
    auto& object = engine::GameObject::Create("listener");
    // The recorder writes to the same list as the ad handlers, which lets the test check how
    // application callbacks interleave with ad events.
    object.AddComponent<testsupport::AppCallbackRecorder>().Heard = &_heard;
    auto& events = AdMediationSdk::Interstitial();
    events.OnAdLoadedEvent.Add(Hear("loaded"));
    events.OnAdDisplayedEvent.Add(Hear("displayed"));
    // Hear() drops the ad info, so this handler is written out to log the format and the placement
    // passed to the show call.
    events.OnAdRevenuePaidEvent.Add(AdEvent([this](const std::string&, const MediationAdInfo& info) {
        _heard.push_back("paid " + info.AdFormat + " " + info.Placement);
    }));
    events.OnAdHiddenEvent.Add(Hear("hidden"));
    events.OnAdDisplayFailedEvent.Add(
        engine::Action<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
            [this](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
                _heard.push_back("failed " + AdMediationSdk::ErrorCodeName(e.Code));
            }));
    AdMediationSdk::LoadInterstitial("i");
    AdMediationSdk::LoadInterstitial("i");  // one in flight already: ignored
    EXPECT_FALSE(AdMediationSdk::IsInterstitialReady("i"));
    Run(1.0);
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady("i"));
    AdMediationSdk::ShowInterstitial("i", "level_win", "");
    // The show uses up the loaded ad at once, before any frame has run.
    EXPECT_FALSE(AdMediationSdk::IsInterstitialReady("i"));
    Run(0.125);
    EXPECT_EQ(_heard, (std::vector<std::string>{"loaded i", "displayed i", "paid INTER level_win", "unfocus",
                                                "pause"}));
    Run(5.0);
    // On closing, the application resumes and regains focus before the hidden event is raised.
    EXPECT_EQ(std::vector<std::string>(_heard.end() - 3, _heard.end()),
              (std::vector<std::string>{"resume", "focus", "hidden i"}));
    // Nothing was loaded since the first show, so this one ends in the display-failed event on the
    // next step.
    AdMediationSdk::ShowInterstitial("i", "level_win", "");
    Run(0.125);
    EXPECT_EQ(_heard.back(), "failed FullscreenAdNotReady");
}

TEST_F(AdMediationSdkTest, ARewardedAdCanCloseBeforeItsRewardIsEarned) {
    // Rates of 0 and 1 make the outcome certain, so no random draw can change the result.
    for (double early : {0.0, 1.0}) {
        SCOPED_TRACE(early);
        testsupport::TestWorld& world = Fresh();
        AdMediationSdk::Settings().CloseBeforeEarnRate = early;
        std::vector<std::string> heard;
        AdMediationSdk::Rewarded().OnAdReceivedRewardEvent.Add(
            engine::Action<const std::string&, const engine::MediationReward&, const MediationAdInfo&>(
                [&](const std::string&, const engine::MediationReward&, const MediationAdInfo&) {
                    heard.push_back("reward");
                }));
        AdMediationSdk::Rewarded().OnAdHiddenEvent.Add(
            AdEvent([&](const std::string&, const MediationAdInfo&) { heard.push_back("hidden"); }));
        AdMediationSdk::LoadRewardedAd("r");
        world.Simulate(1.0, 0.125);
        AdMediationSdk::ShowRewardedAd("r", "", "");
        // At 2.625 s after the show, the early close has already happened, while the full-length
        // ad has reported nothing.
        world.Simulate(0.125 + 2.5, 0.125);
        EXPECT_EQ(heard, early > 0 ? std::vector<std::string>{"hidden"} : std::vector<std::string>{});
        world.Simulate(2.5, 0.125);
        // By 5.125 s the full-length ad has given its reward and then closed, in that order. The
        // early one must not gain a late reward.
        EXPECT_EQ(heard, early > 0 ? std::vector<std::string>{"hidden"}
                                   : (std::vector<std::string>{"reward", "hidden"}));
    }
}

}  // namespace
