#pragma once
// The coin label shown on the panels, and the shared count of coins in flight.
//
// Rules:
// - CurrencyCount: coins already added to the save record but not yet shown; shared by every label,
//   kept for the life of the World (each World starts at 0, see engine/scene/WorldLocal.h), never
//   saved; EventOnCurrentCountUpdate's handlers belong to the World too. It saturates at the ends of
//   the int range.
// - Add(count): CurrencyCount += count. ResetCurrency(): CurrencyCount = 0, then
//   EventOnCurrentCountUpdate is raised.
// - A label ("_text", a Text), when enabled: subscribes OnRealCurrencyChanged (priority 0) to the
//   change event of the currency slot's service id 0 (none when the slot has no such service) and
//   OnCurrrencyChanged (priority 0) to EventOnCurrentCountUpdate, then UpdateUI(false). When
//   disabled it unsubscribes both (from the service it subscribed to, if it still exists).
// - OnRealCurrencyChanged: UpdateUI(true) only while no coins are in flight (CurrencyCount <= 0), so
//   a saved change does not move the label while coins fly. OnCurrrencyChanged: UpdateUI(true).
// - UpdateUI(smooth): target = the slot's coin count - CurrencyCount (nothing without the service).
//   Not smooth: the label shows target at once. Smooth: start = the label read as a whole number;
//   when target > start a float tween (default easing, CountUpSeconds of scaled time, linked to this
//   label so it dies with it) shows each value rounded to the nearest whole number, halves to the
//   even neighbour; otherwise (or when the label holds no whole number) target shows at once. The
//   label never counts down through a tween. A second smooth update during a count-up starts
//   another; the later one ends last.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"
#include "engine/ui/UIText.h"
#include "velmora/Core/SequeneAction/WorldSequeneEvent.h"
#include "velmora/_Game/Monitize/Currency/IGameCurrency.h"

namespace game {

class UICoinController : public engine::Behaviour {
public:
    static constexpr float CountUpSeconds = 0.5f;
    static inline engine::WorldLocal<std::int32_t> CurrencyCount{0};
    static inline velmora::WorldSequeneEvent<> EventOnCurrentCountUpdate;

    static void Add(std::int32_t count);
    static void ResetCurrency();

    void UpdateUI(bool smooth);

    static void AuthoredFields(engine::FieldList<UICoinController>& fields) {
        fields.Add("_text", &UICoinController::_text);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRealCurrencyChanged();
    void OnCurrrencyChanged();
    void Show(std::int64_t value);

    engine::Handle<engine::Text> _text;
    std::weak_ptr<velmora::currency::IGameCurrency> _subscribed;
};

}  // namespace game
