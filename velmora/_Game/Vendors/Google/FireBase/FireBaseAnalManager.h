#pragma once
// The analytics facade's back end on the analytics SDK.
//
// Contract:
// - Awake starts a routine that tests once per frame (at once first) for FirebaseManager::IsInitSuccess()
//   and then binds Anal ("Firebase") with OnLogEvent; the facade replays what it queued, in order.
//   When the dependency check fails the routine waits for the whole run and nothing binds.
// - OnLogEvent(eventName, parameters): nothing when FirebaseManager::IsInit() is false; otherwise one
//   SDK event with the parameters in their order, each by the type its value holds: a text as a text
//   parameter, a 64-bit integer as an integer parameter, a double as a floating-point parameter, a
//   boolean as the text "true" or "false"; an entry holding nothing is skipped. The facade's value
//   holds no other type (it keeps every whole number as a 64-bit integer and has no single-precision
//   number), so no 32-bit integer or single-precision value ever reaches this point to be skipped.
//   Nothing is caught: a failure of the SDK reaches the caller of Anal::LogEvent.
// - No fields: the callback keeps nothing of this component, so it stays sound for the World's life.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "velmora/_Game/Anal/Anal.h"

namespace velmora {

class FireBaseAnalManager : public engine::Behaviour {
public:
    static void OnLogEvent(const std::string& eventName, const Anal::ParameterList& parameters);

protected:
    void Awake() override;

private:
    engine::Routine IeInitialize();
};

}  // namespace velmora
