/*
 * Passes an effect request to its authored listeners, or completes it on the spot when there are
 * none, and reads those listeners from the asset's data.
 */
#include "velmora/Core/UI/EffectCallerSO.h"

void EffectCallerSO::RaiseEvent(engine::Vector3 position, Completion onComplete) {
    if (EventRaised.PersistentCount() > 0) {
        EventRaised.Invoke(position, std::move(onComplete));
        // onComplete has been moved into the event, so control must not reach the direct call
        // below.
        return;
    }
    if (onComplete) onComplete();
}

void EffectCallerSO::ReadFields(const nlohmann::ordered_json& fields) {
    engine::detail::RequireJsonObject(fields, "EffectCallerSO");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() != "EventRaised")
            throw engine::JsonError("'EffectCallerSO' has no field '" + it.key() + "'", it.key());
        try {
            EventRaised.ReadAssetListeners(it.value());
        } catch (const engine::JsonError& e) {
            throw e.Within("EventRaised");
        }
    }
}
