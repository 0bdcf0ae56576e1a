#pragma once
// A channel with one payload. RaiseEvent stores the payload in Value before any subscriber runs, so a
// subscriber (or anyone reading the asset later) sees the last raised payload in Value.
//
// Authored fields (beyond DescriptionBaseSO's): "Value" (T), the payload before the first raise; the
// type's default when absent (see ChannelPayload.h for which payload types can be authored).
// Subscribers follow velmora/Common/Helper/MulticastAction.h.
#include <utility>

#include "velmora/Common/DescriptionBaseSO.h"
#include "velmora/Common/Helper/MulticastAction.h"
#include "velmora/Core/Channels/ChannelPayload.h"

template <typename T>
class OneParam_Channel_SO : public DescriptionBaseSO {
public:
    velmora::MulticastAction<T> OnEventRaised;
    T Value{};

    void ReadFields(const nlohmann::ordered_json& fields) override {
        DescriptionBaseSO::ReadFields(fields);
        T value = Value;
        velmora::detail::ReadPayload(fields, "Value", value);
        Value = std::move(value);
    }

    // Sets Value to t, then calls every subscriber with t.
    virtual void RaiseEvent(T t) {
        Value = t;
        OnEventRaised.Invoke(t);
    }
};
