#pragma once
// The ready-made channel with one bool payload (an asset type of its own so it can be authored).
#include "velmora/Core/Channels/OneParam_Channel_SO.h"

class Boolean_Channel_SO : public OneParam_Channel_SO<bool> {};
