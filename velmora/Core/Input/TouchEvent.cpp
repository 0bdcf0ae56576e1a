#include "velmora/Core/Input/TouchEvent.h"

namespace velmora {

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

void TouchEvent::ResetForTests() {
    EventClick.Clear();
    _isClicking = false;
    _justClicked = false;
    _currentFrameTouches.clear();
    _newestTouchTime = -1;
}

void TouchEvent::Awake() {
    _newestTouchTime = -1;
    _isClicking = false;
    engine::Input::SetSimulateMouseWithTouches(true);
    _currentFrameTouches.clear();
}

void TouchEvent::HandleClick() {
    _justClicked = false;
    _currentFrameTouches.clear();

    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
        _isClicking = false;
        return;
    }
    _isClicking = true;

    for (const engine::Touch& t : touches)
        if (t.StartTime > _newestTouchTime) _currentFrameTouches.push_back(t);

    if (_currentFrameTouches.empty()) return;
    for (const engine::Touch& t : _currentFrameTouches)
        if (t.StartTime > _newestTouchTime) _newestTouchTime = t.StartTime;
    _justClicked = true;
    EventClick.Invoke();
}

}  // namespace velmora
