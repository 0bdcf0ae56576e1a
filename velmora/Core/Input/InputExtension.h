#pragma once
// A touch's screen positions as 3D points (x, y, 0), the form world-space helpers take.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace velmora {

class InputExtension {
public:
    static engine::Vector3 ScreenPosition(const engine::Touch& touch);
    static engine::Vector3 StartPosition(const engine::Touch& touch);
};

}  // namespace velmora
