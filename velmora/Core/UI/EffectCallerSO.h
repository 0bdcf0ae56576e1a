#pragma once
// Asks for an effect at a place and learns when it has played.
//
// Contract:
// - RaiseEvent(position, onComplete): when EventRaised has at least one authored listener, it is
//   invoked with the position and onComplete (a listener calls onComplete when its effect ends);
//   otherwise onComplete runs at once, inside the call, when given. Listeners added at run time
//   neither count for that test nor run when no authored listener exists.
// - Data asset "EffectCallerSO"; authored field "EventRaised": the listeners, calls to other assets'
//   methods taking (Vector3, completion) (AuthoredEvent::ReadAssetListeners).
#include <functional>

#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/AuthoredEvent.h"

class EffectCallerSO : public engine::DataAsset {
public:
    using Completion = std::function<void()>;

    engine::AuthoredEvent<engine::Vector3, Completion> EventRaised;

    void RaiseEvent(engine::Vector3 position, Completion onComplete = {});
    void ReadFields(const nlohmann::ordered_json& fields) override;
};
