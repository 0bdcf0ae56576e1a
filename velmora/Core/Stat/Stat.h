#pragma once
// A current/maximum pair (global namespace). The field name Currrent is spelt with three r's, as the
// code that uses it reads it.
template <typename T>
struct Stat {
    T Currrent{};
    T Max{};

    void Reset(T current, T max) {
        Currrent = current;
        Max = max;
    }
};
