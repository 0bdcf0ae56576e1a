/*
 * Picks a local scale from a table keyed by aspect ratio and writes it to one transform. The table
 * is sorted on both ways in, by Awake for authored rows and by SetInfos for rows set from code, so
 * the lookup works on ordered rows. UpdateLocalScale does all the work from current screen and
 * banner values and keeps no result, so it can be called at any time.
 */
#include "velmora/Core/UI/Adaptive/SimpleAdaptiveLocalScaleController.h"

#include <utility>

#include "velmora/Core/Screen/ScreenExtensions.h"
#include "velmora/Core/UI/Adaptive/AdaptiveLayout.h"
#include "velmora/_Game/Ads/Ads.h"

namespace velmora {

void SimpleScaleAdaptiveScaleInfo::AuthoredFields(engine::FieldList<SimpleScaleAdaptiveScaleInfo>& fields) {
    fields.Add("ScreenSize", &SimpleScaleAdaptiveScaleInfo::ScreenSize)
        .Add("LocalScale", &SimpleScaleAdaptiveScaleInfo::LocalScale);
}

void SimpleAdaptiveLocalScaleController::AuthoredFields(
    engine::FieldList<SimpleAdaptiveLocalScaleController>& fields) {
    fields.Add("_moveTransform", &SimpleAdaptiveLocalScaleController::_moveTransform)
        .Add("infos", &SimpleAdaptiveLocalScaleController::infos);
}

void SimpleAdaptiveLocalScaleController::SetInfos(std::vector<SimpleScaleAdaptiveScaleInfo> value) {
    infos = std::move(value);
    adaptive::SortTable(infos);
}

// Authored rows go straight into the field and bypass SetInfos, so they get their sort here.
void SimpleAdaptiveLocalScaleController::Awake() {
    adaptive::SortTable(infos);
}

void SimpleAdaptiveLocalScaleController::OnEnable() {
    UpdateLocalScale();
    const auto update = engine::Action<>::Bind<&SimpleAdaptiveLocalScaleController::UpdateLocalScale>(this);
    ScreenExtensions::ScreenChangeSizeEvent.Add(update);
    Ads::CollapseBanner::EventDisplayed().Add(update);
}

void SimpleAdaptiveLocalScaleController::OnDisable() {
    // Bound again from the same method and object, which lets Remove find the listener without a
    // stored copy.
    const auto update = engine::Action<>::Bind<&SimpleAdaptiveLocalScaleController::UpdateLocalScale>(this);
    ScreenExtensions::ScreenChangeSizeEvent.Remove(update);
    Ads::CollapseBanner::EventDisplayed().Remove(update);
}

void SimpleAdaptiveLocalScaleController::UpdateLocalScale() {
    engine::Transform* target = _moveTransform.Get();
    if (!target) return;
    // The banner takes height from the layout, so the ratio grows while it shows: 1080 by 1920
    // gives 0.5625, and with a 120 pixel banner 1080 / 1800 = 0.6.
    const float banner = Ads::CollapseBanner::IsReallyShowing() ? Ads::CollapseBanner::Size().y : 0.0f;
    const auto r = adaptive::AspectRatio(ScreenExtensions::Width(), ScreenExtensions::Height() - banner);
    if (!r) return;
    const auto scale =
        adaptive::Lookup(infos, *r, [](const SimpleScaleAdaptiveScaleInfo& i) { return i.LocalScale; });
    if (scale) target->SetLocalScale(*scale);
}

}  // namespace velmora
