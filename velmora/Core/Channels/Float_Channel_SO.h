#pragma once
// The ready-made channel with one float payload (an asset type of its own so it can be authored).
#include "velmora/Core/Channels/OneParam_Channel_SO.h"

class Float_Channel_SO : public OneParam_Channel_SO<float> {};
