#pragma once
// The game's analytics bridge: the one source of analytics events (sent through velmora::Anal) and of
// attribution events and revenue reports (sent to engine::AttributionSdk). It listens to the
// interstitial and rewarded formats of the Ads facade and to Ads::Revenue::EventTrackRev, keeps two
// ad counters in the preference store and offers the running level its three level events.
//
// Level events (callers pass the level as the current level number in decimal text):
//   checkpoint_level(check_point) -> "checkpoint_level" {"level": check_point}
//   g_game_start(level)           -> "g_game_start" {"level": level}
//   g_game_end(level, isWin)      -> "g_game_end" {"level": level, "result": "win" or "lose"}
//
// Handlers, each step in order ("placement" is the format's PlaceMent, "errormsg" its
// AdsError().ErrorMessage, read when the event arrives; attribution events carry an empty map):
//   Reward EventCalled:          "ads_reward_click" {placement}; attribution "af_rewarded_ad_eligible"
//   Reward EventDisplayed:       RewardWatchedCount + 1; "ads_reward_show" {placement}; attribution
//                                "af_rewarded_displayed", then "rw_ad_displayed_<count read again>"
//   Reward EventLoaded:          attribution "af_rewarded_api_called"
//   Reward EventLoadFail,
//          EventFailToDisplayed: "ads_reward_fail" {placement, errormsg}
//   Reward EventReceiveReward:   "ads_reward_complete" {placement}; attribution "af_rewarded_ad_completed"
//   Inter EventLoaded:           "ads_inter_load" {}; attribution "af_inters_api_called"
//   Inter EventDisplayed:        InterWatchedCount + 1; "ads_inter_show" {placement}; attribution
//                                "af_inters_displayed", then "inter_ad_displayed_<count read again>"
//   Inter EventClicked:          "ads_inter_click" {}
//   Inter EventLoadFail,
//         EventDisplayFail:      "ads_inter_fail" {errormsg}
//   Inter EventCalled:           attribution "af_inters_ad_eligible"
//   Revenue EventTrackRev:       see OnRevenueReceived below.
// Nothing is sent for the other facade events.
//
// Revenue (OnRevenueReceived): a RevValue that is not a finite number is dropped with a warning in the
// log (it would otherwise pass the filter and reach both services as NaN); a RevValue above 1.0 is
// dropped silently (exactly 1.0, zero and negative values pass). Otherwise "ad_impression",
// "ad_impression_uvo", "ad_revenue_pain", each with its own list: "ad_platform" "applovin",
// "ad_source" AdsSource, "ad_unit_name" UnitId, "ad_format" Format, "value" RevValue (a double),
// "currency" "USD", and for "ad_revenue_pain" then "placement" PlaceMent, "country_code" CountryCode;
// then one attribution revenue report {AdsSource, the ad-mediation SDK's network, "USD", RevValue}
// with the map ad_platform, ad_source, ad_unit_name, ad_format, value (RevValue as text in the current
// culture), currency, placement, country_code, in that order. RevCode is never read.
//
// Failures: every attribution call is guarded. In a handler one guard covers both of its attribution
// sends, so when the first fails the second is not sent; the failure is logged as an exception and the
// handler returns normally. In OnRevenueReceived the guard covers the report. The analytics sends and
// the counter writes are not guarded: their failure reaches the facade's dispatch, and the handler's
// attribution events are not sent; the counter is written before its event, so it stays raised.
//
// Counters: InterWatchedCount and RewardWatchedCount read and write the preference store's whole
// numbers under "InterWatchedCount" and "RewardWatchedCount" (0 when absent); the bridge never saves
// the store: the values reach the file when the store is next saved (at quit, with the save record).
//
// Life cycle: a Singleton scene component (authored in the game scene, so ad events before the first
// level are heard; otherwise the first Ins() creates it). OnEnable subscribes the thirteen handlers
// (priority 0 on the prioritised events, in the order of the table above); OnDisable removes them, so
// a disable and re-enable leaves one subscription per event. Facade events raised while no enabled
// bridge exists are not reported.
#include <cstdint>
#include <string>

#include "velmora/Core/Obj/Singleton.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {

class UVOAnalManager : public velmora::Singleton<UVOAnalManager> {
public:
    static constexpr const char* InterWatchedCountKey = "InterWatchedCount";
    static constexpr const char* RewardWatchedCountKey = "RewardWatchedCount";

    static std::int32_t InterWatchedCount();
    static void SetInterWatchedCount(std::int32_t value);
    static std::int32_t RewardWatchedCount();
    static void SetRewardWatchedCount(std::int32_t value);

    void checkpoint_level(const std::string& check_point);
    void g_game_start(const std::string& level);
    void g_game_end(const std::string& level, bool isWin);

    void ads_reward_click();
    void ads_reward_show();
    void ads_reward_fail();
    void ads_reward_complete();
    void ads_inter_load();
    void ads_inter_show();
    void ads_inter_click();
    void ads_inter_fail(const std::string& errormsg);

protected:
    void OnCreateSingleton() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardCalled();
    void OnRewardDisplayed();
    void OnRewardLoaded();
    void OnRewardLoadFail();
    void OnRewardDisplayedFail();
    void OnRewardReceived();
    void OnInterLoaded();
    void OnInterDisplayed();
    void OnInterClicked();
    void OnInterLoadFail();
    void OnInterDisplayFail();
    void OnInterCalled();
    void OnRevenueReceived(const Ads::Revenue::AdsRevTrack& revenueInfo);
};

}  // namespace game
