/*
 * Turns ad facade events into analytics and attribution events. OnEnable subscribes one private
 * handler to each event; a handler calls the public method that sends the analytics event, if it
 * has one, and then sends its attribution events under a guard. The display handlers also raise a
 * counter in the preference store, and the attribution name is built from that stored value.
 * Revenue takes its own path: a filter, three analytics events built from one common list, then a
 * single attribution report.
 */
#include "_Game/Scripts/Anal/UVOAnalManager.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/text/Culture.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/_Game/Anal/Anal.h"

namespace game {

namespace {

using Parameter = velmora::Anal::AnalParameter;
using Parameters = velmora::Anal::ParameterList;

// Shared by the analytics lists and the attribution map, so both services get the same platform
// and currency text.
constexpr const char* AdPlatform = "applovin";
constexpr const char* Currency = "USD";

void SendAttribution(const std::string& eventName) {
    engine::AttributionSdk::SendEvent(eventName, engine::AttributionTextMap{});
}

// One guard over a handler's attribution sends: a failure ends them there and is logged, and the
// handler returns normally.
template <typename Sends>
void Guarded(Sends&& sends) {
    // Only std::exception and its descendants stop here; anything else thrown still leaves the
    // handler.
    try {
        sends();
    } catch (const std::exception& failure) {
        engine::Log::Exception(failure);
    }
}

// The six parameters every revenue event starts with.
Parameters RevenueParameters(const Ads::Revenue::AdsRevTrack& revenue) {
    // Builds a new list on each call, so a caller can extend its own copy without changing what
    // the other events send.
    return {Parameter("ad_platform", AdPlatform),      Parameter("ad_source", revenue.AdsSource),
            Parameter("ad_unit_name", revenue.UnitId), Parameter("ad_format", revenue.Format),
            Parameter("value", revenue.RevValue),      Parameter("currency", Currency)};
}

}  // namespace

std::int32_t UVOAnalManager::InterWatchedCount() {
    // Read from the store at every call, with no copy held in the class, so a value set elsewhere
    // under the same key is seen at once.
    return engine::PlayerPrefs::GetInt(InterWatchedCountKey, 0);
}

void UVOAnalManager::SetInterWatchedCount(std::int32_t value) {
    engine::PlayerPrefs::SetInt(InterWatchedCountKey, value);
}

std::int32_t UVOAnalManager::RewardWatchedCount() {
    return engine::PlayerPrefs::GetInt(RewardWatchedCountKey, 0);
}

void UVOAnalManager::SetRewardWatchedCount(std::int32_t value) {
    engine::PlayerPrefs::SetInt(RewardWatchedCountKey, value);
}

void UVOAnalManager::checkpoint_level(const std::string& check_point) {
    velmora::Anal::LogEvent("checkpoint_level", {Parameter("level", check_point)});
}

void UVOAnalManager::g_game_start(const std::string& level) {
    velmora::Anal::LogEvent("g_game_start", {Parameter("level", level)});
}

void UVOAnalManager::g_game_end(const std::string& level, bool isWin) {
    velmora::Anal::LogEvent("g_game_end",
                            {Parameter("level", level), Parameter("result", isWin ? "win" : "lose")});
}

void UVOAnalManager::ads_reward_click() {
    // The placement is not a parameter but whatever the facade holds at this moment, so a call
    // made outside a reward event reports the facade's current placement.
    velmora::Anal::LogEvent("ads_reward_click", {Parameter("placement", Ads::Reward::PlaceMent())});
}

void UVOAnalManager::ads_reward_show() {
    velmora::Anal::LogEvent("ads_reward_show", {Parameter("placement", Ads::Reward::PlaceMent())});
}

void UVOAnalManager::ads_reward_fail() {
    // Load and display failures both end up here under one event name; only the error message can
    // tell them apart.
    velmora::Anal::LogEvent("ads_reward_fail", {Parameter("placement", Ads::Reward::PlaceMent()),
                                                Parameter("errormsg", Ads::Reward::AdsError().ErrorMessage)});
}

void UVOAnalManager::ads_reward_complete() {
    velmora::Anal::LogEvent("ads_reward_complete", {Parameter("placement", Ads::Reward::PlaceMent())});
}

void UVOAnalManager::ads_inter_load() {
    velmora::Anal::LogEvent("ads_inter_load");
}

void UVOAnalManager::ads_inter_show() {
    velmora::Anal::LogEvent("ads_inter_show", {Parameter("placement", Ads::Inter::PlaceMent())});
}

void UVOAnalManager::ads_inter_click() {
    velmora::Anal::LogEvent("ads_inter_click");
}

// Takes the message from its caller, unlike ads_reward_fail, which reads the facade itself. Both
// interstitial failure handlers pass in the facade's current error.
void UVOAnalManager::ads_inter_fail(const std::string& errormsg) {
    velmora::Anal::LogEvent("ads_inter_fail", {Parameter("errormsg", errormsg)});
}

// Every subscription here needs its counterpart in OnDisable. A handler added only here would stay
// subscribed while the component is disabled and be added again at the next enable.
void UVOAnalManager::OnEnable() {
    Ads::Reward::EventCalled().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardCalled>(this), 0);
    Ads::Reward::EventDisplayed().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardDisplayed>(this),
                                           0);
    Ads::Reward::EventLoaded().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardLoaded>(this), 0);
    Ads::Reward::EventLoadFail().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardLoadFail>(this), 0);
    Ads::Reward::EventFailToDisplayed().AddEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnRewardDisplayedFail>(this), 0);
    Ads::Reward::EventReceiveReward().AddEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnRewardReceived>(this), 0);
    Ads::Inter::EventLoaded().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterLoaded>(this), 0);
    Ads::Inter::EventDisplayed().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterDisplayed>(this), 0);
    Ads::Inter::EventClicked().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterClicked>(this), 0);
    Ads::Inter::EventLoadFail().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterLoadFail>(this), 0);
    Ads::Inter::EventDisplayFail().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterDisplayFail>(this),
                                            0);
    Ads::Inter::EventCalled().AddEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterCalled>(this), 0);
    // The revenue event takes no priority and passes the revenue record to its handler; it pairs
    // with Remove in OnDisable, where the other events use RemoveEvent.
    Ads::Revenue::EventTrackRev().Add(
        engine::Action<const Ads::Revenue::AdsRevTrack&>::Bind<&UVOAnalManager::OnRevenueReceived>(this));
}

void UVOAnalManager::OnDisable() {
    // Removal is given a newly bound delegate, not a stored one, so object and method must be the
    // same as in OnEnable for the two to match.
    Ads::Reward::EventCalled().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardCalled>(this));
    Ads::Reward::EventDisplayed().RemoveEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnRewardDisplayed>(this));
    Ads::Reward::EventLoaded().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardLoaded>(this));
    Ads::Reward::EventLoadFail().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnRewardLoadFail>(this));
    Ads::Reward::EventFailToDisplayed().RemoveEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnRewardDisplayedFail>(this));
    Ads::Reward::EventReceiveReward().RemoveEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnRewardReceived>(this));
    Ads::Inter::EventLoaded().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterLoaded>(this));
    Ads::Inter::EventDisplayed().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterDisplayed>(this));
    Ads::Inter::EventClicked().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterClicked>(this));
    Ads::Inter::EventLoadFail().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterLoadFail>(this));
    Ads::Inter::EventDisplayFail().RemoveEvent(
        engine::Action<>::Bind<&UVOAnalManager::OnInterDisplayFail>(this));
    Ads::Inter::EventCalled().RemoveEvent(engine::Action<>::Bind<&UVOAnalManager::OnInterCalled>(this));
    Ads::Revenue::EventTrackRev().Remove(
        engine::Action<const Ads::Revenue::AdsRevTrack&>::Bind<&UVOAnalManager::OnRevenueReceived>(this));
}

void UVOAnalManager::OnRewardCalled() {
    // For the rewarded format the click event is sent when an ad is called for. The interstitial
    // one comes from EventClicked instead.
    ads_reward_click();
    Guarded([] { SendAttribution("af_rewarded_ad_eligible"); });
}

void UVOAnalManager::OnRewardDisplayed() {
    // The counter must rise before the attribution send below, which reads it back for the event
    // name: a stored 4 becomes 5 and gives "rw_ad_displayed_5". The first display ever gives
    // "rw_ad_displayed_1".
    SetRewardWatchedCount(RewardWatchedCount() + 1);
    ads_reward_show();
    Guarded([] {
        SendAttribution("af_rewarded_displayed");
        SendAttribution("rw_ad_displayed_" + std::to_string(RewardWatchedCount()));
    });
}

void UVOAnalManager::OnRewardLoaded() {
    // A loaded rewarded ad sends no analytics event, whereas a loaded interstitial sends one as
    // well.
    Guarded([] { SendAttribution("af_rewarded_api_called"); });
}

void UVOAnalManager::OnRewardLoadFail() {
    ads_reward_fail();
}

void UVOAnalManager::OnRewardDisplayedFail() {
    ads_reward_fail();
}

void UVOAnalManager::OnRewardReceived() {
    ads_reward_complete();
    Guarded([] { SendAttribution("af_rewarded_ad_completed"); });
}

void UVOAnalManager::OnInterLoaded() {
    ads_inter_load();
    Guarded([] { SendAttribution("af_inters_api_called"); });
}

void UVOAnalManager::OnInterDisplayed() {
    // Counts apart from the rewarded ads: after two interstitials and one rewarded ad from an
    // empty store, this counter is 2 and the other is 1.
    SetInterWatchedCount(InterWatchedCount() + 1);
    ads_inter_show();
    Guarded([] {
        SendAttribution("af_inters_displayed");
        SendAttribution("inter_ad_displayed_" + std::to_string(InterWatchedCount()));
    });
}

void UVOAnalManager::OnInterClicked() {
    ads_inter_click();
}

void UVOAnalManager::OnInterLoadFail() {
    ads_inter_fail(Ads::Inter::AdsError().ErrorMessage);
}

void UVOAnalManager::OnInterDisplayFail() {
    ads_inter_fail(Ads::Inter::AdsError().ErrorMessage);
}

void UVOAnalManager::OnInterCalled() {
    // No analytics event goes with this one, so calls for an interstitial appear only in the
    // attribution data.
    Guarded([] { SendAttribution("af_inters_ad_eligible"); });
}

void UVOAnalManager::OnRevenueReceived(const Ads::Revenue::AdsRevTrack& revenueInfo) {
    // Must come before the comparison below, because NaN > 1.0 is false. Infinity would be dropped
    // there too, but without the warning.
    if (!std::isfinite(revenueInfo.RevValue)) {
        velmora::DebugExtensions::LogWarming("Ad revenue dropped: its value " +
                                             engine::Format::Double(revenueInfo.RevValue) +
                                             " is not a finite number.");
        return;
    }
    // Leaves before both services: 0.02 goes on to the three events and the report, while 1.5
    // reaches none of them.
    if (revenueInfo.RevValue > 1.0) return;
    velmora::Anal::LogEvent("ad_impression", RevenueParameters(revenueInfo));
    velmora::Anal::LogEvent("ad_impression_uvo", RevenueParameters(revenueInfo));
    // The third list is kept in a variable because two more parameters follow the common six,
    // which makes eight.
    Parameters pain = RevenueParameters(revenueInfo);
    pain.emplace_back("placement", revenueInfo.PlaceMent);
    pain.emplace_back("country_code", revenueInfo.CountryCode);
    velmora::Anal::LogEvent("ad_revenue_pain", std::move(pain));
    // The three analytics events have already been sent at this point, so a failure in here loses
    // only the attribution report. Building the report and its map is inside the guard too.
    try {
        // The report carries the value as a number; the map below repeats it as text because its
        // entries are all texts.
        const engine::AttributionRevenue report{
            revenueInfo.AdsSource, engine::MediationNetwork::AdMediationSdk, Currency, revenueInfo.RevValue};
        const engine::AttributionTextMap additional = {
            {"ad_platform", AdPlatform},
            {"ad_source", revenueInfo.AdsSource},
            {"ad_unit_name", revenueInfo.UnitId},
            {"ad_format", revenueInfo.Format},
            {"value", engine::Format::Double(revenueInfo.RevValue)},
            {"currency", Currency},
            {"placement", revenueInfo.PlaceMent},
            {"country_code", revenueInfo.CountryCode},
        };
        engine::AttributionSdk::LogAdRevenue(report, additional);
    } catch (const std::exception& failure) {
        velmora::DebugExtensions::LogException(failure);
    }
}

}  // namespace game
