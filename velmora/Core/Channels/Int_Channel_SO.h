#pragma once
// The ready-made channel with one 32-bit signed integer payload (an asset type of its own so it can be
// authored).
#include <cstdint>

#include "velmora/Core/Channels/OneParam_Channel_SO.h"

class Int_Channel_SO : public OneParam_Channel_SO<std::int32_t> {};
