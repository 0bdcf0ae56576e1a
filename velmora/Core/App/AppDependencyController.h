#pragma once
// The start-up dependency gate.
//
// Contract:
// - AppDependencyInfo records engine::Time::UnscaledTime() at construction in CreateAtTime, and
//   WaitToTime = CreateAtTime + MaxDurationToWait (32-bit floats).
// - IsOk() walks the entries in registration order and stops at the first that does not pass: a
//   required entry passes when its StateFunc returns true (an empty StateFunc never passes); an
//   optional entry passes once Time::UnscaledTime() >= WaitToTime, and its StateFunc is not called.
//   No entries: true. A StateFunc that throws reaches the caller. A StateFunc may change the list
//   while it runs: the walk goes on by position over the list as it then stands, so entries it
//   registers are read in the same walk.
// - AddAppdependency appends a copy; the same entry added twice is two entries. RerunAll calls
//   every set Rerun over a copy of the list, in list order.
// - Callers wait until at least one entry exists and then until IsOk(), once per frame: an empty
//   gate is open, so the first wait is what holds them before anyone has registered.
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace velmora {

class AppDependencyInfo {
public:
    AppDependencyInfo(std::string source, bool isrequired, float maxDurationToWait, engine::Func<bool> state,
                      engine::Action<> rerun = {});

    std::string Source;
    bool IsRequired;
    float MaxDurationToWait;
    engine::Func<bool> StateFunc;
    float CreateAtTime;
    float WaitToTime;
    engine::Action<> Rerun;
};

class AppDependencyController {
public:
    void AddAppdependency(const AppDependencyInfo& appDependencyInfo);
    bool IsOk() const;
    void Clear();
    void RerunAll() const;

    std::vector<AppDependencyInfo> AppDependencyInfos;
};

}  // namespace velmora
