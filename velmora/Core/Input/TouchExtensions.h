#pragma once
// Whether a touch record still counts as a finger on the screen.
#include "engine/input/Input.h"

namespace velmora {

class TouchExtensions {
public:
    // False for an empty record and for the phases None, Ended and Canceled; otherwise whether the
    // tracker saw any touch this frame (TouchEvent::IsClicking).
    static bool IsTouching(const engine::Touch& touch);
};

}  // namespace velmora
