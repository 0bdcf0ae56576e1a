#pragma once
// Prioritised multicast events: subscribers name a priority; Invoke calls them from the highest
// priority down, and in order of subscription among equal priorities, over a copy of the list.
//
// - AddEvent of a handler already listed (same identity, see engine/Delegate.h) does nothing: the
//   entry keeps its first priority and place. RemoveEvent takes out the first entry with that handler
//   and does nothing when there is none.
// - Dispatch order: key = Priority + AddIndex * (-0.00001) in single precision, descending, stable;
//   Invoke stores the list in that order. The plain list leaves AddIndex at 0. The generic list gives
//   each new entry the next value of a counter that is never reset, so once more than 100,000 entries
//   have been added to one list over its life a late entry sorts level with or below older entries of
//   the next lower priority.
// - A handler that throws ends the dispatch; the exception reaches the caller of Invoke and the stored
//   list keeps every entry. Handlers may add, remove or invoke re-entrantly: each dispatch runs over
//   its own copy, so an entry added during a dispatch is first called in the next one, and one removed
//   during a dispatch is still called in this one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"

namespace velmora {

// SequeneEvent<> is the plain list's entry, SequeneEvent<T> the generic list's.
template <typename T = void>
class SequeneEvent;

template <>
class SequeneEvent<void> {
public:
    SequeneEvent(engine::Action<> action, std::int32_t priority)
        : Action(std::move(action)), Priority(priority) {}

    engine::Action<> Action;
    std::int32_t Priority;
    // The plain list leaves the tie-break term at 0: equal priorities keep their order through the
    // stable sort alone.
    std::int32_t AddIndex = 0;
};

template <typename T>
class SequeneEvent {
public:
    SequeneEvent(engine::Action<T> action, std::int32_t priority, std::int32_t addIndex)
        : _action(std::move(action)), _priority(priority), _addIndex(addIndex) {}

    const engine::Action<T>& Action() const { return _action; }
    std::int32_t Priority() const { return _priority; }
    std::int32_t AddIndex() const { return _addIndex; }

private:
    engine::Action<T> _action;
    std::int32_t _priority;
    std::int32_t _addIndex;
};

namespace detail {
// key = Priority + AddIndex * (-0.00001), in single precision, as the dispatch order is defined.
inline float SortKey(std::int32_t priority, std::int32_t addIndex) {
    return static_cast<float>(priority) + static_cast<float>(addIndex) * -0.00001f;
}

inline const engine::Action<>& ActionOf(const SequeneEvent<>& e) {
    return e.Action;
}
inline float SortKeyOf(const SequeneEvent<>& e) {
    return SortKey(e.Priority, e.AddIndex);
}
template <typename T>
const engine::Action<T>& ActionOf(const SequeneEvent<T>& e) {
    return e.Action();
}
template <typename T>
float SortKeyOf(const SequeneEvent<T>& e) {
    return SortKey(e.Priority(), e.AddIndex());
}

// What both list kinds share: the stored entries, lookup by handler identity, and the dispatch order.
template <typename Entry>
class SequeneEventList {
public:
    std::size_t Count() const { return _sequeneEvents.size(); }
    // The stored entries: in order of addition until the first Invoke, in dispatch order after it.
    const std::vector<Entry>& Events() const { return _sequeneEvents; }

protected:
    template <typename Handler>
    bool Contains(const Handler& action) const {
        return std::any_of(_sequeneEvents.begin(), _sequeneEvents.end(),
                           [&](const Entry& e) { return ActionOf(e) == action; });
    }

    template <typename Handler>
    void Remove(const Handler& action) {
        auto it = std::find_if(_sequeneEvents.begin(), _sequeneEvents.end(),
                               [&](const Entry& e) { return ActionOf(e) == action; });
        if (it != _sequeneEvents.end()) _sequeneEvents.erase(it);
    }

    // Stores the list in dispatch order (key descending, stable) and returns the copy to dispatch over.
    std::vector<Entry> SortedCopy() {
        std::stable_sort(_sequeneEvents.begin(), _sequeneEvents.end(),
                         [](const Entry& a, const Entry& b) { return SortKeyOf(a) > SortKeyOf(b); });
        return _sequeneEvents;
    }

    std::vector<Entry> _sequeneEvents;
};
}  // namespace detail

// SequeneEventControl<> carries no payload; SequeneEventControl<T> passes one T to every handler.
template <typename T = void>
class SequeneEventControl;

template <>
class SequeneEventControl<void> : public detail::SequeneEventList<SequeneEvent<>> {
public:
    SequeneEventControl() = default;

    void AddEvent(const engine::Action<>& action, std::int32_t priority) {
        if (Contains(action)) return;
        _sequeneEvents.emplace_back(action, priority);
    }

    void RemoveEvent(const engine::Action<>& action) { Remove(action); }

    void Invoke() {
        for (const auto& e : SortedCopy()) e.Action();
    }
};

template <typename T>
class SequeneEventControl : public detail::SequeneEventList<SequeneEvent<T>> {
    using Base = detail::SequeneEventList<SequeneEvent<T>>;

public:
    SequeneEventControl() = default;

    void AddEvent(const engine::Action<T>& action, std::int32_t priority) {
        if (Base::Contains(action)) return;
        Base::_sequeneEvents.emplace_back(action, priority, _indexCounter);
        // Never reset; past the 32-bit range it wraps instead of overflowing.
        _indexCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(_indexCounter) + 1u);
    }

    void RemoveEvent(const engine::Action<T>& action) { Base::Remove(action); }

    void Invoke(const T& parameter) {
        for (const auto& e : Base::SortedCopy()) e.Action()(parameter);
    }

    std::int32_t IndexCounter() const { return _indexCounter; }

private:
    std::int32_t _indexCounter = 0;
};

}  // namespace velmora
