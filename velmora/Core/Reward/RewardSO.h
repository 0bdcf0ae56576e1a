#pragma once
// A reward kind: something of which amounts can be granted or taken back (a currency, say). The
// framework defines no concrete kind; games derive their own and register them as asset types.
//
// Contract:
// - Add(c, source) grants c units of this reward, Remove(c, source) takes c units back; source names
//   the cause of the change (free text). What a unit is, and what happens beyond the kind's limits, is
//   up to the concrete kind.
// - Reward kinds are shared data assets: every bundle that names a kind holds the same object.
#include <cstdint>
#include <string>

#include "velmora/Common/SaveSystem/SerializableScriptableObject.h"

class RewardSO : public SerializableScriptableObject {
public:
    virtual void Add(std::int32_t c, const std::string& source) = 0;
    virtual void Remove(std::int32_t c, const std::string& source) = 0;
};
