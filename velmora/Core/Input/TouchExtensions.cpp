/*
 * Checks the touch's own validity and phase first and asks the frame-wide tracker last, so an
 * ended or empty record never reaches TouchEvent.
 */
#include "velmora/Core/Input/TouchExtensions.h"

#include "velmora/Core/Input/TouchEvent.h"

namespace velmora {

bool TouchExtensions::IsTouching(const engine::Touch& touch) {
    if (!touch.Valid) return false;
    switch (touch.Phase) {
        case engine::TouchPhase::Canceled:
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::None:
            return false;
        default:
            break;
    }
    return !touch.IsEnded() && TouchEvent::IsClicking();
}

}  // namespace velmora
