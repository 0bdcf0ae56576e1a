#pragma once
// Plain multicast events (the engine's own notifications and the "plain engine events" of the
// framework).
//
// Contract:
// - Add appends a handler unless an equal delegate (same identity, see Delegate.h) is listed;
//   Remove takes out the first equal one. Both are no-ops otherwise.
// - Invoke calls the handlers in order of addition. Each dispatch, nested ones included, calls
//   exactly the handlers listed when it began: handlers may add or remove handlers (their own entry
//   included) or invoke the event again, and a change made during a dispatch applies from the next
//   dispatch to begin. A handler that throws stops its dispatch and the exception reaches the caller
//   of Invoke; the list keeps every handler.
// - Invoke allocates nothing. The list is shared with the dispatches running over it and is copied
//   only when it changes while one of them runs.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = Action<Args...>;

    void Add(const Handler& handler) {
        if (!handler || Find(handler) != NotFound) return;
        Writable().push_back(handler);
    }
    void Remove(const Handler& handler) {
        const std::size_t index = Find(handler);
        if (index == NotFound) return;
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Invoke(Args... args) const {
        if (!_handlers || _handlers->empty()) return;
        // Pins this dispatch's list: a change made meanwhile goes to a fresh copy.
        const std::shared_ptr<const List> pinned = _handlers;
        for (const Handler& h : *pinned) h(args...);
    }
    void Clear() {
        if (_handlers && _handlers.use_count() == 1)
            _handlers->clear();
        else
            _handlers.reset();
    }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

private:
    using List = std::vector<Handler>;
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    std::size_t Find(const Handler& handler) const {
        if (!_handlers) return NotFound;
        auto it = std::find(_handlers->begin(), _handlers->end(), handler);
        return it == _handlers->end() ? NotFound : static_cast<std::size_t>(it - _handlers->begin());
    }
    // The list to change: a private copy while a dispatch (or a copy of this event) shares it.
    List& Writable() {
        if (!_handlers)
            _handlers = std::make_shared<List>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<List>(*_handlers);
        return *_handlers;
    }

    std::shared_ptr<List> _handlers;
};

}  // namespace engine
