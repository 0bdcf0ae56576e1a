/*
 * A label shows the saved coins less those in flight, so newly granted coins stay hidden until the
 * flight count is reset. Add() raises that count without telling the labels, while ResetCurrency()
 * clears it and raises the event that makes enabled labels count up. Add() must therefore run
 * before the saved currency changes, or the change event could find nothing in flight and move the
 * label early.
 */
#include "_Game/Scripts/UI/UICoinController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/Tween.h"
#include "velmora/_Game/Monitize/Currency/GameCurrency.h"

namespace game {

namespace {
std::shared_ptr<velmora::currency::IGameCurrency> Currency() {
    std::shared_ptr<velmora::currency::IGameCurrency> service;
    velmora::currency::GameCurrency::Driver().TryGetValue(0, service);
    return service;
}
}  // namespace

void UICoinController::Add(std::int32_t count) {
    // Summed in 64 bits so the clamp sees the true value: 2147483640 + 100 becomes 2147483647
    // instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(CurrencyCount) + count;
    CurrencyCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void UICoinController::ResetCurrency() {
    CurrencyCount = 0;
    // Raised after the count is cleared, because the handlers read it to work out their target.
    EventOnCurrentCountUpdate.Invoke();
}

void UICoinController::OnEnable() {
    if (auto currency = Currency()) {
        currency->GetEventCurrencyChanged().AddEvent(
            engine::Action<>::Bind<&UICoinController::OnRealCurrencyChanged>(this), 0);
        // The weak reference lets OnDisable() reach this same service even if the slot holds
        // another by then, without keeping it alive.
        _subscribed = currency;
    }
    EventOnCurrentCountUpdate.AddEvent(engine::Action<>::Bind<&UICoinController::OnCurrrencyChanged>(this),
                                       0);
    UpdateUI(false);
}

void UICoinController::OnDisable() {
    if (auto currency = _subscribed.lock())
        currency->GetEventCurrencyChanged().RemoveEvent(
            engine::Action<>::Bind<&UICoinController::OnRealCurrencyChanged>(this));
    _subscribed.reset();
    EventOnCurrentCountUpdate.RemoveEvent(
        engine::Action<>::Bind<&UICoinController::OnCurrrencyChanged>(this));
}

void UICoinController::OnRealCurrencyChanged() {
    if (CurrencyCount <= 0) UpdateUI(true);
}

void UICoinController::OnCurrrencyChanged() {
    UpdateUI(true);
}

void UICoinController::Show(std::int64_t value) {
    if (engine::Text* text = _text.Get()) text->SetText(std::to_string(value));
}

void UICoinController::UpdateUI(bool smooth) {
    const auto currency = Currency();
    if (!currency) return;
    // With 1400 coins saved and 400 in flight the target is 1000; once the flight count is reset
    // it is 1400.
    const std::int64_t target = static_cast<std::int64_t>(currency->GetCurrentCurrency()) - CurrencyCount;
    engine::Text* text = _text.Get();
    if (!smooth || !text) {
        Show(target);
        return;
    }
    const std::string& shown = text->GetText();
    std::int64_t start = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), start);
    // The whole text must be a number: "1000" gives a start of 1000, while "1,000" stops at the
    // comma and the target shows at once. A target equal to or below the start also skips the
    // tween.
    if (error != std::errc{} || end != shown.data() + shown.size() || target <= start) {
        Show(target);
        return;
    }
    const engine::Handle<engine::Text> label = _text;
    engine::Tween::To(static_cast<float>(start), static_cast<float>(target), CountUpSeconds,
                      [label](float value) {
                          // The default rounding mode rounds halves to the even neighbour.
                          if (engine::Text* t = label.Get())
                              t->SetText(std::to_string(static_cast<std::int64_t>(std::nearbyint(value))));
                      })
        .SetTarget(engine::Handle<engine::Object>(this));
}

}  // namespace game
