#pragma once
// A channel without payload: publishers call RaiseEvent, subscribers add themselves to OnEventRaised
// (see velmora/Common/Helper/MulticastAction.h for the rules: order of subscription, duplicates run
// twice, a throwing subscriber stops the call and the failure reaches the publisher).
#include "velmora/Common/DescriptionBaseSO.h"
#include "velmora/Common/Helper/MulticastAction.h"

class Void_Channel_SO : public DescriptionBaseSO {
public:
    velmora::MulticastAction<> OnEventRaised;

    // Calls every subscriber; nothing when there is none.
    void RaiseEvent();
};
