#pragma once
// The remote-configuration hub: whichever component fetches remote values hands the whole map over;
// every listener of ReceiveConfigEvent() gets it. Main thread only.
//
// Contract:
// - The state (the flag and the event) lives in the current World (a world system made on first use,
//   see engine/scene/World.h): a new World starts with no listeners and the flag false. Needs a live
//   World.
// - InvokeReceiveData(receiveData): traces "Remote config data received " + the map as JSON (each key
//   with its raw text, null for none); sets IsReceiveRemoteConfig(); raises ReceiveConfigEvent() with
//   the caller's map itself, listeners in the order added. A map whose JSON cannot be written (a text
//   that is not UTF-8) is still handed over: the failure is logged as an exception and the trace left
//   out, since the trace is only a trace.
// - Nothing keeps the map: a listener added after a hand-over hears nothing until the next one.
// - A failure raised by a listener reaches the caller unlogged; later listeners do not run.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "velmora/Common/SuperDataType.h"

namespace velmora {

using RemoteConfigData = std::map<std::string, SuperDataType>;

class RemoteConfig {
public:
    RemoteConfig() = delete;

    static bool IsReceiveRemoteConfig();
    static engine::Event<const RemoteConfigData&>& ReceiveConfigEvent();
    static void InvokeReceiveData(const RemoteConfigData& receiveData);
};

}  // namespace velmora
