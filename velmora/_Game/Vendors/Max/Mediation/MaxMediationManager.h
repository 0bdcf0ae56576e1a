#pragma once
// The ad-mediation adapter: attaches the ad-mediation SDK (engine/sdk/AdMediationSdk.h) to the ads
// facade.
//
// Contract:
// - Creation (Awake): registers the optional start-up dependency "MaxMediation" (2 s, state
//   IsInit), subscribes to the SDK's initialised notification and initialises the SDK.
// - Each initialised notification: GoogleConsentInfomation::SetDone(), the always-written line
//   "MaxMediation Init Done", IsInit() holds; the first one also sets up, in this order, the banner,
//   the medium rectangle, the interstitial and the rewarded format (each only when its IsEnable
//   holds), all bound as "Max"; outside production, ShowDebugger opens the mediation debugger.
//   So consent is marked in the same step as the binds, before the mobile-ads adapter can start.
// - Layout: the banner is DpToPixel(PixelToDp(Width)) by DpToPixel(adaptive height) pixels at
//   (Width/2 - sizeX/2, Height - sizeY); the medium rectangle is 300 x 250 dp at
//   (Width/2 - sizeX/2, SafeHeight - sizeY - banner height - 30), top-left corner, y downwards.
// - Interstitial and rewarded: loaded at set-up, reloaded at once after a close or a display
//   failure, and 1.0 s of real time after a failed load (on this component, no limit, no
//   cancelling). A reload or retry that follows a facade notification is made even when that
//   notification's listener throws; the failure then goes on to the SDK. Banner and medium-rectangle
//   load failures are passed on without a retry (the SDK refreshes them by itself).
// - Revenue: every format's revenue goes to the facade in whole units ("USD", the configuration's
//   country code read at the callback, the SDK's unit id, network, format and placement); a banner
//   or medium rectangle is marked displayed first.
// - Every line this adapter writes goes to the log and is always written. IsInit() is per World.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/sdk/AdMediationSdk.h"

namespace velmora {

struct MaxAdsInfo {
    bool IsEnable = true;
    std::string SdkKey;
    static void AuthoredFields(engine::FieldList<MaxAdsInfo>& f);
};

struct MaxBannerInfo : MaxAdsInfo {
    engine::Color BackgroundColor;
    // Not read: the banner always sits at the bottom centre.
    engine::MediationBannerPosition BannerPostition = engine::MediationBannerPosition::BottomCenter;
    static void AuthoredFields(engine::FieldList<MaxBannerInfo>& f);
};

struct MaxMrecInfo : MaxAdsInfo {
    engine::Color BackgroundColor;
    engine::MediationBannerPosition ViewPosition = engine::MediationBannerPosition::BottomCenter;
};

class MaxMediationManager : public engine::Behaviour {
public:
    static bool IsInit();
    static void AuthoredFields(engine::FieldList<MaxMediationManager>& f);

    bool ShowDebugger = false;
    MaxBannerInfo BannerInfo;
    MaxAdsInfo MRecInfo;
    MaxAdsInfo InterInfo;
    MaxAdsInfo RewardInfo;

    void Awake() override;
    void Setup();

    void ShowBanner();
    void HideBanner();
    void LoadBanner();
    void ShowMRec();
    void HideMRec();
    void LoadMrec();
    void ShowInter();
    void LoadInterstitial();
    bool IsInterReady();
    void ShowReward();
    void LoadReward();
    bool IsRewardReady();

private:
    void OnSdkInitialied(const engine::MediationSdkConfiguration& configuration);
    void InitializeBanner();
    void InitializeMRec();
    void InitializeInter();
    void InitilizeReward();
    void RetryRealTime(void (MaxMediationManager::*load)());

    bool _isInitAdsSdk = false;
};

}  // namespace velmora
