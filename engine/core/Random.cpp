#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

struct State {
    std::uint32_t X;
    std::uint32_t Y;
    std::uint32_t Z;
    std::uint32_t W;
};

std::uint64_t SplitMix64(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The four words come from a SplitMix64 stream over the seed, so neighbouring seeds give unrelated
// sequences; xorshift128 only needs the state not to be all zero.
State FromSeed(std::uint32_t seed) {
    std::uint64_t s = seed;
    const std::uint64_t a = SplitMix64(s);
    const std::uint64_t b = SplitMix64(s);
    State st{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
             static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if ((st.X | st.Y | st.Z | st.W) == 0) st.W = 1;
    return st;
}

State& Current() {
    static State state = FromSeed(std::random_device{}());
    return state;
}

std::uint32_t Next() {
    State& s = Current();
    const std::uint32_t t = s.X ^ (s.X << 11);
    s.X = s.Y;
    s.Y = s.Z;
    s.Z = s.W;
    s.W = s.W ^ (s.W >> 19) ^ t ^ (t >> 8);
    return s.W;
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    Current() = FromSeed(static_cast<std::uint32_t>(seed));
}

float Random::Value() {
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    // Weighting both ends (rather than min + (max - min) * t) makes t = 0 and t = 1 land exactly on
    // min and max and cannot overflow for ends of opposite sign; the clamp keeps rounding inside.
    const float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Next() % span);
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - Next() % span);
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return Vector2(x, y);
    }
}

}  // namespace engine
