#pragma once
// A frame hook that a process-wide engine service keeps in whichever World is live.
//
// Contract:
// - Ensure() registers the hook (phase, order) in the live World unless it is registered there
//   already; it throws std::logic_error when no World exists. Services call it whenever they get
//   work (a tween made, an audio source awoken), so the hook follows each new World of a run.
// - When the World that holds the hook is destroyed, the hook is dropped with it and onWorldGone
//   runs once, during the World's destruction (after every scene object has been torn down), so the
//   service can drop state that belonged to that World. The next Ensure() registers afresh.
// - The tick runs wherever World::RunHooks runs hooks of that phase; a failure escaping it is caught
//   and logged by the World.
// - Only the main thread uses it (no locking).
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/World.h"

namespace engine {

class WorldHook {
public:
    WorldHook(FramePhase phase, int order, std::function<void()> tick, std::function<void()> onWorldGone = {})
        : _phase(phase), _order(order), _tick(std::move(tick)), _onWorldGone(std::move(onWorldGone)) {}
    ~WorldHook() {
        if (auto s = _sentinel.lock()) s->Owner = nullptr;
    }
    WorldHook(const WorldHook&) = delete;
    WorldHook& operator=(const WorldHook&) = delete;

    void Ensure() {
        if (!_sentinel.expired()) return;
        World& world = World::Require();
        auto sentinel = std::make_shared<Sentinel>();
        sentinel->Owner = this;
        _sentinel = sentinel;
        // The lambda owns the sentinel: it dies with the World's hook list.
        world.AddFrameHook(
            _phase,
            [this, sentinel] {
                if (sentinel->Owner) _tick();
            },
            _order);
    }
    bool IsRegistered() const { return !_sentinel.expired(); }

private:
    struct Sentinel {
        WorldHook* Owner = nullptr;
        ~Sentinel() {
            if (Owner && Owner->_onWorldGone) Owner->_onWorldGone();
        }
    };

    FramePhase _phase;
    int _order;
    std::function<void()> _tick;
    std::function<void()> _onWorldGone;
    std::weak_ptr<Sentinel> _sentinel;
};

}  // namespace engine
