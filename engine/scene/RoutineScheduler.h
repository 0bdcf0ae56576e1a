#pragma once
// The world's table of running routines (see Routine.h for the routine contract).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return _live; }
    void ResumeReady();
    void DestroyAll();

private:
    using CoHandle = std::coroutine_handle<Routine::promise_type>;
    struct Slot {
        CoHandle Co;
        Behaviour* Host = nullptr;
        std::uint64_t Id = 0;
        bool Running = false;
        bool StopRequested = false;
    };
    // Resumes a routine once; returns false when it has ended.
    bool Resume(std::uint32_t slot);
    bool IsReady(CoHandle co) const;
    void Finish(std::uint32_t slot);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> _order;  // (slot, id) in start order
    std::size_t _live = 0;
    bool _orderDirty = false;
};

}  // namespace engine
