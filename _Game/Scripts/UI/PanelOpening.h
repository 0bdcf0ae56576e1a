#pragma once
// A panel's openings, and the completions (an ad's, say) that belong to one of them.
//
// Contract:
// - Start() begins a new opening; a panel calls it when enabled and when disabled, so an opening
//   lasts from an enabling to the next disabling.
// - Once(panel, &Panel::opening, grant) makes a completion that calls grant(panel) at most once,
//   however often it is invoked, and only while the panel is alive and the opening it was made in
//   lasts: invoked once the panel has closed (or closed and opened again), it does nothing.
#include <cstdint>
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace game {

class PanelOpening {
public:
    void Start() { ++_count; }

    template <typename Panel, typename Grant>
    static engine::Action<> Once(Panel& panel, PanelOpening Panel::*opening, Grant grant) {
        const engine::Handle<Panel> self(&panel);
        const std::uint32_t at = (panel.*opening)._count;
        auto done = std::make_shared<bool>(false);  // this completion's own
        return engine::Action<>([self, opening, at, done, grant] {
            Panel* live = self.Get();
            if (!live || (live->*opening)._count != at || *done) return;
            *done = true;
            grant(*live);
        });
    }

private:
    std::uint32_t _count = 0;
};

}  // namespace game
