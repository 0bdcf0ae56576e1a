/*
 * Fits a background's top edge to the safe area and its bottom edge to the banner. The top is set
 * once per enabling, while the bottom is recomputed on enabling and on four banner events.
 * OnEnable and OnDisable must stay in step: an event joined in one has to be left in the other.
 */
#include "_Game/Scripts/UI/AdaptiveBGController.h"

#include "engine/scene/Authoring.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/_Game/Ads/Ads.h"

namespace game {

void AdaptiveBGController::AuthoredFields(engine::FieldList<AdaptiveBGController>& fields) {
    fields.Add("_reactWithTopSafeAreaScreen", &AdaptiveBGController::_reactWithTopSafeAreaScreen)
        .Add("_reactWithBanner", &AdaptiveBGController::_reactWithBanner)
        .Add("_bannerHeightPercent", &AdaptiveBGController::_bannerHeightPercent)
        .Add("_originOffset", &AdaptiveBGController::_originOffset);
}

void AdaptiveBGController::OnEnable() {
    engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect && _reactWithTopSafeAreaScreen) {
        // With a height of 2400 and a safe area ending at 2300 the inset is 100; an _originOffset
        // of 0 then gives -100, which lowers the edge.
        const float inset = velmora::ScreenExtensions::Height() - velmora::ScreenExtensions::SafeArea::YMax();
        rect->SetOffsetMax({rect->OffsetMax().x, _originOffset - inset});
    }
    if (_reactWithBanner) {
        const auto handler = engine::Action<>::Bind<&AdaptiveBGController::SetBannerBottom>(this);
        Ads::CollapseBanner::EventCalled().Add(handler);
        Ads::CollapseBanner::EventLoaded().Add(handler);
        Ads::CollapseBanner::EventDisplayed().Add(handler);
        Ads::CollapseBanner::EventClosed().Add(handler);
        // Covers a banner that was requested before this object began to listen.
        SetBannerBottom();
    }
}

void AdaptiveBGController::OnDisable() {
    if (!_reactWithBanner) return;
    // Bound from the same method and object as in OnEnable, since Remove has to match the handler
    // added there.
    const auto handler = engine::Action<>::Bind<&AdaptiveBGController::SetBannerBottom>(this);
    Ads::CollapseBanner::EventCalled().Remove(handler);
    Ads::CollapseBanner::EventLoaded().Remove(handler);
    Ads::CollapseBanner::EventDisplayed().Remove(handler);
    Ads::CollapseBanner::EventClosed().Remove(handler);
}

void AdaptiveBGController::SetBannerBottom() {
    engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A banner 150 high with a factor of 0.5 lifts the edge by 75.
    const float bottom =
        Ads::CollapseBanner::IsShowing() ? Ads::CollapseBanner::Size().y * _bannerHeightPercent : 0.0f;
    rect->SetOffsetMin({rect->OffsetMin().x, bottom});
}

}  // namespace game
