#pragma once
// A current/maximum pair (global namespace); Currrent, with three r's, is the current value.
template <typename T>
struct Stat {
    T Currrent{};
    T Max{};

    void Reset(T current, T max) {
        Currrent = current;
        Max = max;
    }
};
