#pragma once
// A channel with four payloads. RaiseEvent stores them in param1 to param4 before any subscriber runs.
// Subscribers follow velmora/Common/Helper/MulticastAction.h.
//
// Authored fields (beyond DescriptionBaseSO's): "param1" to "param4"; see ChannelPayload.h.
#include <utility>

#include "velmora/Common/DescriptionBaseSO.h"
#include "velmora/Common/Helper/MulticastAction.h"
#include "velmora/Core/Channels/ChannelPayload.h"

template <typename T1, typename T2, typename T3, typename T4>
class FourParam_Channel_SO : public DescriptionBaseSO {
public:
    velmora::MulticastAction<T1, T2, T3, T4> OnEventRaised;
    T1 param1{};
    T2 param2{};
    T3 param3{};
    T4 param4{};

    void ReadFields(const nlohmann::ordered_json& fields) override {
        DescriptionBaseSO::ReadFields(fields);
        T1 p1 = param1;
        T2 p2 = param2;
        T3 p3 = param3;
        T4 p4 = param4;
        velmora::detail::ReadPayload(fields, "param1", p1);
        velmora::detail::ReadPayload(fields, "param2", p2);
        velmora::detail::ReadPayload(fields, "param3", p3);
        velmora::detail::ReadPayload(fields, "param4", p4);
        param1 = std::move(p1);
        param2 = std::move(p2);
        param3 = std::move(p3);
        param4 = std::move(p4);
    }

    virtual void RaiseEvent(T1 t1, T2 t2, T3 t3, T4 t4) {
        param1 = t1;
        param2 = t2;
        param3 = t3;
        param4 = t4;
        OnEventRaised.Invoke(t1, t2, t3, t4);
    }
};
