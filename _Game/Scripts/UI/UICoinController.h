#pragma once
// The coin label's shared count of coins in flight. Only the static side the running level uses
// stands here; the label itself (its text and count-up) comes with the coin panels.
//
// Rules:
// - CurrencyCount: coins already added to the save record but not yet shown; shared by every label,
//   kept for the whole run (process-wide), never saved. It saturates at the ends of the int range.
// - Add(count): CurrencyCount += count. ResetCurrency(): CurrencyCount = 0, then
//   EventOnCurrentCountUpdate is raised.
#include <cstdint>

#include "engine/scene/Component.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace game {

class UICoinController : public engine::Behaviour {
public:
    static inline std::int32_t CurrencyCount = 0;
    static inline velmora::SequeneEventControl<> EventOnCurrentCountUpdate;

    static void Add(std::int32_t count);
    static void ResetCurrency();
};

}  // namespace game
