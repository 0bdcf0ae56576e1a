#pragma once
// The coin label's shared count of coins in flight. Only the static side the running level uses
// stands here; the label itself (its text and count-up) comes with the coin panels.
//
// Rules:
// - CurrencyCount: coins already added to the save record but not yet shown; shared by every label,
//   kept for the life of the World (each World starts at 0, see engine/scene/WorldLocal.h), never
//   saved; EventOnCurrentCountUpdate's handlers belong to the World too. It saturates at the ends of the int
//   range.
// - Add(count): CurrencyCount += count. ResetCurrency(): CurrencyCount = 0, then
//   EventOnCurrentCountUpdate is raised.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/SequeneAction/WorldSequeneEvent.h"

namespace game {

class UICoinController : public engine::Behaviour {
public:
    static inline engine::WorldLocal<std::int32_t> CurrencyCount{0};
    static inline velmora::WorldSequeneEvent<> EventOnCurrentCountUpdate;

    static void Add(std::int32_t count);
    static void ResetCurrency();
};

}  // namespace game
