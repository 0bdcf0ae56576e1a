#pragma once
// The ready-made channel with one text payload (an asset type of its own so it can be authored).
#include <string>

#include "velmora/Core/Channels/OneParam_Channel_SO.h"

class String_Channel_SO : public OneParam_Channel_SO<std::string> {};
