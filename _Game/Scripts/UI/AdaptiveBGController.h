#pragma once
// Keeps a stretched background clear of the top safe-area inset and of the bottom banner.
//
// Rules (on the RectTransform of its object; without one it does nothing):
// - When enabled: with _reactWithTopSafeAreaScreen, the top edge's vertical offset from its anchors
//   becomes _originOffset - (ScreenExtensions::Height() - SafeArea::YMax()); with _reactWithBanner, it
//   listens to the bottom banner's called, loaded, displayed and closed events (each runs
//   SetBannerBottom) and runs SetBannerBottom once. The listeners go when it is disabled.
// - SetBannerBottom(): the bottom edge's vertical offset becomes the banner's reported height
//   (Ads::CollapseBanner::Size().y, pixels) x _bannerHeightPercent while the banner is requested
//   (IsShowing), else 0. Horizontal offsets never change.
// - Authored fields: "_reactWithTopSafeAreaScreen", "_reactWithBanner", "_bannerHeightPercent" (1),
//   "_originOffset".
#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class FieldList;
}  // namespace engine

namespace game {

class AdaptiveBGController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<AdaptiveBGController>& fields);

    void SetBannerBottom();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _reactWithTopSafeAreaScreen = false;
    bool _reactWithBanner = false;
    float _bannerHeightPercent = 1.0f;
    float _originOffset = 0.0f;
};

}  // namespace game
