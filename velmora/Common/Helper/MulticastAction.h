#pragma once
// A multicast callback with the semantics of a managed multicast delegate (as opposed to engine::Event,
// which refuses duplicates).
//
// Contract:
// - Add (+=) appends the action, even when an equal one (same identity, see engine/Delegate.h) is
//   already listed: an action added twice runs twice. Adding an empty action does nothing.
// - Remove (-=) takes out the LAST listed action equal to the given one; nothing when none is listed.
// - Invoke calls the listed actions in order of addition over a copy of the list taken at the call,
//   so an action added or removed by a handler takes effect from the next Invoke. Invoking an empty
//   list does nothing.
// - An action that throws stops the call: later actions do not run and the exception reaches the
//   caller of Invoke. The list itself is unchanged.
// - An action bound to a destroyed engine object stays listed and does nothing when invoked.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

namespace velmora {

template <typename... Args>
class MulticastAction {
public:
    using Handler = engine::Action<Args...>;

    void Add(const Handler& handler) {
        if (!handler) return;
        _handlers.push_back(handler);
    }

    void Remove(const Handler& handler) {
        auto found = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (found != _handlers.rend()) _handlers.erase(std::next(found).base());
    }

    MulticastAction& operator+=(const Handler& handler) {
        Add(handler);
        return *this;
    }
    MulticastAction& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        const std::vector<Handler> copy = _handlers;
        for (const Handler& handler : copy) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // False when nothing is listed (the managed delegate would be null).
    explicit operator bool() const { return !_handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace velmora
