/*
 * Turns a touch's 2D screen points into 3D ones, copying x and y unscaled with z zero.
 */
#include "velmora/Core/Input/InputExtension.h"

namespace velmora {

engine::Vector3 InputExtension::ScreenPosition(const engine::Touch& touch) {
    return {touch.Position.x, touch.Position.y, 0};
}

engine::Vector3 InputExtension::StartPosition(const engine::Touch& touch) {
    return {touch.StartPosition.x, touch.StartPosition.y, 0};
}

}  // namespace velmora
