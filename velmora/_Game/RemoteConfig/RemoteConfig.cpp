/*
 * Passes fetched remote values on to listeners: InvokeReceiveData() traces the map, sets the flag
 * and raises the event, all on one state object that the accessors also reach through S().
 */
#include "velmora/_Game/RemoteConfig/RemoteConfig.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "velmora/Core/Debug/DebugExtensions.h"

namespace velmora {
namespace {

struct RemoteConfigState final : engine::WorldSystem {
    explicit RemoteConfigState(engine::World&) {}

    bool IsReceiveRemoteConfig = false;
    engine::Event<const RemoteConfigData&> ReceiveConfigEvent;
};

RemoteConfigState& S() {
    return engine::World::Require().GetSystem<RemoteConfigState>();
}

// The ordered JSON type keeps insertion order, here the map's key order: a key "a" with text 1 and
// a key "b" with none give {"a":"1","b":null}.
std::string ToJson(const RemoteConfigData& data) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) {
        if (value.RawData())
            json[key] = *value.RawData();
        else
            json[key] = nullptr;
    }
    return json.dump();
}

}  // namespace

bool RemoteConfig::IsReceiveRemoteConfig() {
    return S().IsReceiveRemoteConfig;
}

engine::Event<const RemoteConfigData&>& RemoteConfig::ReceiveConfigEvent() {
    return S().ReceiveConfigEvent;
}

void RemoteConfig::InvokeReceiveData(const RemoteConfigData& receiveData) {
    try {
        DebugExtensions::Log("Remote config data received " + ToJson(receiveData), false);
    } catch (const std::exception& failure) {
        // The trace is never written anyway: losing it must not lose the values.
        DebugExtensions::LogException(failure);
    }
    RemoteConfigState& s = S();
    // Set before the event, so a listener that reads the flag gets true, and it stays true if a
    // listener throws.
    s.IsReceiveRemoteConfig = true;
    s.ReceiveConfigEvent.Invoke(receiveData);
}

}  // namespace velmora
