/*
 * Rounds each component on its own, through an int and back to float.
 */
#include "velmora/Common/Helper/Vector3Extensions.h"

namespace velmora {
namespace {
float RoundComponent(float value) {
    return static_cast<float>(engine::Mathf::RoundToInt(value));
}

// Doubling makes every half a whole number: 1.25 becomes 2.5, the tie rounds to 2, and halving
// gives 1.
float RoundComponentToHalf(float value) {
    return static_cast<float>(engine::Mathf::RoundToInt(value * 2.0f)) * 0.5f;
}
}  // namespace

engine::Vector3 Vector3Extensions::RoundToInt(const engine::Vector3& vector) {
    return {RoundComponent(vector.x), RoundComponent(vector.y), RoundComponent(vector.z)};
}

engine::Vector3 Vector3Extensions::RoundToIntAndHalf(const engine::Vector3& vector) {
    return {RoundComponentToHalf(vector.x), RoundComponentToHalf(vector.y), RoundComponentToHalf(vector.z)};
}

}  // namespace velmora
