#pragma once
// A channel with two payloads whose subscribers sit on a plain engine event (engine/Event.h: one
// entry per handler, order of addition, a throwing handler stops the dispatch and reaches the
// publisher).
//
// The event may be absent (onEventRaised empty); reading it through OnEventRaised() creates an empty
// one first, so that accessor never yields an absent event. RaiseEvent stores the payloads in param1
// and param2, invokes the event, and then writes the info line "InVokeTwoParam False" to the engine's
// log (False: the event is never absent at that point). A throwing handler ends the raise before the
// log line.
//
// Authored fields (beyond DescriptionBaseSO's): "param1" (T1), "param2" (T2); see ChannelPayload.h;
// "onEventRaised": listeners, calls to other loaded assets' methods taking (T1, T2) as
// engine/scene/AuthoredEvent.h reads them (ReadAssetListeners); they join the event at load, in
// authored order, and its presence follows (an authored list, even empty, makes the event present).
#include <optional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/AuthoredEvent.h"
#include "velmora/Common/DescriptionBaseSO.h"
#include "velmora/Core/Channels/ChannelPayload.h"

template <typename T1, typename T2>
class TwoParam_Channel_SO : public DescriptionBaseSO {
public:
    std::optional<engine::Event<T1, T2>> onEventRaised;
    T1 param1{};
    T2 param2{};

    engine::Event<T1, T2>& OnEventRaised() {
        if (!onEventRaised) onEventRaised.emplace();
        return *onEventRaised;
    }
    void OnEventRaised(engine::Event<T1, T2> value) { onEventRaised = std::move(value); }

    void ReadFields(const nlohmann::ordered_json& fields) override {
        DescriptionBaseSO::ReadFields(fields);
        T1 p1 = param1;
        T2 p2 = param2;
        velmora::detail::ReadPayload(fields, "param1", p1);
        velmora::detail::ReadPayload(fields, "param2", p2);
        param1 = std::move(p1);
        param2 = std::move(p2);
        const auto listeners = fields.find("onEventRaised");
        if (listeners == fields.end()) return;
        engine::AuthoredEvent<T1, T2> authored;
        try {
            authored.ReadAssetListeners(*listeners);
        } catch (const engine::JsonError& e) {
            throw e.Within("onEventRaised");
        }
        engine::Event<T1, T2>& event = OnEventRaised();
        auto shared = std::make_shared<engine::AuthoredEvent<T1, T2>>(std::move(authored));
        if (shared->PersistentCount() > 0)
            event.Add(engine::Action<T1, T2>([shared](T1 a, T2 b) { shared->Invoke(a, b); }));
    }

    virtual void RaiseEvent(T1 t1, T2 t2) {
        param1 = t1;
        param2 = t2;
        OnEventRaised().Invoke(t1, t2);
        engine::Log::Info(std::string("InVokeTwoParam ") + (onEventRaised ? "False" : "True"));
    }
};
