#pragma once
// Re-raises its object's life-cycle moments as authored events.
//
// Contract:
// - EventAwake at creation, EventStart before its first frame update, EventOnEnable when enabled,
//   EventOndisable when disabled, EventOnDestroy at destruction (see engine/scene/Component.h).
// - Authored fields: the five events (engine/scene/AuthoredEvent.h).
#include "engine/scene/AuthoredEvent.h"
#include "engine/scene/Component.h"

namespace velmora {

class ObjectCycleController : public engine::Behaviour {
public:
    static void AuthoredFields(engine::FieldList<ObjectCycleController>& fields) {
        fields.Add("EventAwake", &ObjectCycleController::EventAwake)
            .Add("EventStart", &ObjectCycleController::EventStart)
            .Add("EventOnEnable", &ObjectCycleController::EventOnEnable)
            .Add("EventOndisable", &ObjectCycleController::EventOndisable)
            .Add("EventOnDestroy", &ObjectCycleController::EventOnDestroy);
    }

    engine::AuthoredEvent<> EventAwake;
    engine::AuthoredEvent<> EventStart;
    engine::AuthoredEvent<> EventOnEnable;
    engine::AuthoredEvent<> EventOndisable;
    engine::AuthoredEvent<> EventOnDestroy;

    void Awake() override { EventAwake.Invoke(); }
    void Start() override { EventStart.Invoke(); }
    void OnEnable() override { EventOnEnable.Invoke(); }
    void OnDisable() override { EventOndisable.Invoke(); }
    void OnDestroy() override { EventOnDestroy.Invoke(); }
};

}  // namespace velmora
