/*
 * Both sending calls build an AttributionCall and hand it to Receive, which refuses names
 * registered through ThrowOn, appends the others to the current World's list and then raises
 * Received. The state is a world system looked up on each use, so nothing carries over into a new
 * World.
 */
#include "engine/sdk/AttributionSdk.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {

struct AttributionState final : WorldSystem {
    explicit AttributionState(World&) {}

    std::vector<AttributionCall> Calls;
    Event<const AttributionCall&> Received;
    std::vector<std::string> Throwing;
};

AttributionState& State() {
    return World::Require().GetSystem<AttributionState>();
}

void Receive(AttributionCall call) {
    AttributionState& state = State();
    // The refusal comes before the append, so the throw leaves Calls and its listeners untouched.
    if (std::find(state.Throwing.begin(), state.Throwing.end(), call.Name) != state.Throwing.end())
        throw AttributionSdkError("The attribution SDK refused the call \"" + call.Name + "\".");
    state.Calls.push_back(std::move(call));
    // A copy: a handler that makes another call grows the list under the reference.
    const AttributionCall received = state.Calls.back();
    state.Received.Invoke(received);
}

}  // namespace

void AttributionSdk::SendEvent(const std::string& eventName, const AttributionTextMap& values) {
    Receive({AttributionCall::Kind::Event, eventName, values, {}});
}

void AttributionSdk::LogAdRevenue(const AttributionRevenue& revenue,
                                  const AttributionTextMap& additionalParameters) {
    Receive({AttributionCall::Kind::Revenue, RevenueCallName, additionalParameters, revenue});
}

const std::vector<AttributionCall>& AttributionSdk::Calls() {
    // This is the live list, not a snapshot: a later call can reallocate it and invalidate
    // references to its elements.
    return State().Calls;
}

Event<const AttributionCall&>& AttributionSdk::Received() {
    return State().Received;
}

void AttributionSdk::ThrowOn(std::string callName) {
    State().Throwing.push_back(std::move(callName));
}

}  // namespace engine
