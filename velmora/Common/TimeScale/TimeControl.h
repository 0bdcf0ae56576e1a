#pragma once
// The value types of time-scale requests (global namespace, like TimeManager).
//
// Contract:
// - Key: a request's ticket. Equals compares Value; GetHashCode is Value; ToNext adds one (wrapping
//   from the largest 32-bit value to the smallest).
// - Priority: ==, !=, <, <=, >, >= compare Value as signed integers. Equals(x) is true only when x is
//   a Priority with the same Value: any other kind of value (a plain integer with the same number
//   included) and nullptr give false. Equal values give equal hashes.
// - TimeControl: one request {Priority, ToTimeScale}.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

struct Key {
    std::int32_t Value = 0;

    Key() = default;
    constexpr explicit Key(std::int32_t value) : Value(value) {}

    bool Equals(Key other) const { return Value == other.Value; }
    std::int32_t GetHashCode() const { return Value; }
    void ToNext() { Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) + 1u); }

    friend bool operator==(Key a, Key b) { return a.Equals(b); }
};

template <>
struct std::hash<Key> {
    std::size_t operator()(Key key) const noexcept { return std::hash<std::int32_t>{}(key.GetHashCode()); }
};

struct Priority {
    std::int32_t Value = 0;

    Priority() = default;
    explicit Priority(std::int32_t value) : Value(value) {}

    template <typename T>
    bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, Priority>)
            return other.Value == Value;
        else
            return false;
    }
    std::int32_t GetHashCode() const { return Value; }

    friend bool operator==(Priority a, Priority b) { return a.Value == b.Value; }
    friend bool operator!=(Priority a, Priority b) { return a.Value != b.Value; }
    friend bool operator<(Priority a, Priority b) { return a.Value < b.Value; }
    friend bool operator<=(Priority a, Priority b) { return a.Value <= b.Value; }
    friend bool operator>(Priority a, Priority b) { return a.Value > b.Value; }
    friend bool operator>=(Priority a, Priority b) { return a.Value >= b.Value; }
};

template <>
struct std::hash<Priority> {
    std::size_t operator()(Priority p) const noexcept { return std::hash<std::int32_t>{}(p.GetHashCode()); }
};

struct TimeControl {
    ::Priority Priority;
    float ToTimeScale = 0;

    TimeControl() = default;
    TimeControl(std::int32_t priority, float toTimeScale) : Priority(priority), ToTimeScale(toTimeScale) {}
};
