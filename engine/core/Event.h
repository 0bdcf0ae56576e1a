#pragma once
// Plain multicast events (the engine's own notifications and the "plain engine events" of the
// framework).
//
// Contract:
// - Add appends a handler unless an equal delegate (same identity, see Delegate.h) is listed;
//   Remove takes out the first equal one. Both are no-ops otherwise.
// - Invoke calls the handlers in order of addition over a copy of the list, so handlers may add or
//   remove handlers (the change applies from the next Invoke). A handler that throws stops the
//   dispatch and the exception reaches the caller of Invoke.
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = Action<Args...>;

    void Add(const Handler& handler) {
        if (!handler) return;
        if (std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end()) return;
        _handlers.push_back(handler);
    }
    void Remove(const Handler& handler) {
        auto it = std::find(_handlers.begin(), _handlers.end(), handler);
        if (it != _handlers.end()) _handlers.erase(it);
    }
    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        std::vector<Handler> copy = _handlers;
        for (const Handler& h : copy) h(args...);
    }
    void Clear() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace engine
