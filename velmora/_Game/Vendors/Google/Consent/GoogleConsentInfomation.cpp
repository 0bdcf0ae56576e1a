/*
 * Holds the consent flag and its event in one world system, and lets SetDone() raise the event
 * once.
 */
#include "velmora/_Game/Vendors/Google/Consent/GoogleConsentInfomation.h"

#include "engine/scene/World.h"

namespace velmora {

namespace {

struct ConsentState final : engine::WorldSystem {
    explicit ConsentState(engine::World&) {}

    bool IsDone = false;
    engine::Event<> ConsentGatheredEvent;
};

ConsentState& State() {
    return engine::World::Require().GetSystem<ConsentState>();
}

}  // namespace

bool GoogleConsentInfomation::IsDone() {
    return State().IsDone;
}

void GoogleConsentInfomation::SetDone() {
    ConsentState& s = State();
    if (s.IsDone) return;
    // Set before the event is raised: a listener that calls SetDone() again returns at the check
    // above instead of raising the event a second time.
    s.IsDone = true;
    s.ConsentGatheredEvent.Invoke();
}

engine::Event<>& GoogleConsentInfomation::ConsentGatheredEvent() {
    return State().ConsentGatheredEvent;
}

}  // namespace velmora
