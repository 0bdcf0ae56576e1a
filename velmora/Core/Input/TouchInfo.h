#pragma once
// A touch's coarse state, kept for code that wants one value instead of a phase.
namespace velmora {

enum class TouchState { Begin = 0, Touching = 1, Cancel = 2 };

struct TouchInfo {
    velmora::TouchState TouchState = velmora::TouchState::Begin;
};

}  // namespace velmora
