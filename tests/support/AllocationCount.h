// Counts the allocations made through operator new, by every thread of the program, between the
// moment a count opens and the moment it is read. The replacement operators live in
// AllocationCount.cpp, which the build links exactly once into each program that includes this.
#pragma once

namespace testsupport {

// Allocations made through operator new since the program started.
long AllocationsSoFar() noexcept;

// A count that opens when made: Made() is the number of allocations since then (or since the last
// Restart), so a test compares it against zero without caring what came before.
class AllocationCount {
public:
    AllocationCount() noexcept : _start(AllocationsSoFar()) {}
    long Made() const noexcept { return AllocationsSoFar() - _start; }
    void Restart() noexcept { _start = AllocationsSoFar(); }

private:
    long _start;
};

}  // namespace testsupport
