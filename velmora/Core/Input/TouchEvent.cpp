/*
 * Finds the touches that began since the last pass by comparing start times in the engine's list
 * with a stored high-water mark. HandleClick advances that mark and refills the per-frame state,
 * which the flag and list getters then read. The other queries bypass the state and scan the
 * engine's list directly.
 */
#include "velmora/Core/Input/TouchEvent.h"

#include "engine/scene/World.h"

namespace velmora {

namespace {

// The tracking state of one World.
struct TouchTracking final : engine::WorldSystem {
    explicit TouchTracking(engine::World&) {}

    bool IsClicking = false;
    bool JustClicked = false;
    std::vector<engine::Touch> CurrentFrameTouches;
    double NewestTouchTime = -1;
};

// Null without a World or its tracking system, so the getters can fall back to defaults instead of
// requiring a World as Tracking does.
const TouchTracking* Existing() {
    engine::World* world = engine::World::Current();
    return world ? world->FindSystem<TouchTracking>() : nullptr;
}

TouchTracking& Tracking() {
    return engine::World::Require().GetSystem<TouchTracking>();
}

}  // namespace

bool TouchEvent::IsClicking() {
    const TouchTracking* t = Existing();
    return t && t->IsClicking;
}

bool TouchEvent::JustClicked() {
    const TouchTracking* t = Existing();
    return t && t->JustClicked;
}

const std::vector<engine::Touch>& TouchEvent::CurrentFrameTouches() {
    // The getter returns a reference, so the fallback must outlive the call.
    static const std::vector<engine::Touch> none;
    const TouchTracking* t = Existing();
    return t ? t->CurrentFrameTouches : none;
}

const std::vector<engine::Touch>& TouchEvent::CurrentTouches() {
    return engine::Input::Touches();
}

bool TouchEvent::TryGetNewestTouch(engine::Touch& touchControl) {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    const engine::Touch* newest = nullptr;
    for (const engine::Touch& t : touches)
        if (!newest || t.StartTime >= newest->StartTime) newest = &t;
    touchControl = newest ? *newest : engine::Touch{};
    return newest != nullptr;
}

bool TouchEvent::TryGetTouchById(engine::Touch& touchControl, int touchId) {
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.FingerId == touchId) {
            touchControl = t;
            return true;
        }
    }
    touchControl = engine::Touch{};
    return false;
}

int TouchEvent::TouchCount() {
    return engine::Input::TouchCount();
}

void TouchEvent::Awake() {
    TouchTracking& s = Tracking();
    s.NewestTouchTime = -1;
    s.IsClicking = false;
    engine::Input::SetSimulateMouseWithTouches(true);
    s.CurrentFrameTouches.clear();
}

void TouchEvent::HandleClick() {
    TouchTracking& s = Tracking();
    s.JustClicked = false;
    s.CurrentFrameTouches.clear();

    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
        s.IsClicking = false;
        return;
    }
    s.IsClicking = true;

    // The mark stays fixed while collecting and rises only afterwards. With the mark at 5.0,
    // touches begun at 5.2 and 5.1 are both taken; raising it inside this loop would lose the 5.1
    // one.
    for (const engine::Touch& t : touches)
        if (t.StartTime > s.NewestTouchTime) s.CurrentFrameTouches.push_back(t);

    if (s.CurrentFrameTouches.empty()) return;
    for (const engine::Touch& t : s.CurrentFrameTouches)
        if (t.StartTime > s.NewestTouchTime) s.NewestTouchTime = t.StartTime;
    s.JustClicked = true;
    // Raised last, so handlers already see JustClicked set and the complete list of new touches.
    EventClick.Invoke();
}

}  // namespace velmora
