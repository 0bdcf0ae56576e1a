#pragma once
// Prioritised multicast events: subscribers name a priority; Invoke calls them from the highest
// priority down, and in order of subscription among equal priorities.
//
// - AddEvent of a handler already listed (same identity, see engine/Delegate.h) does nothing: the
//   entry keeps its first priority and place. RemoveEvent takes out the first entry with that handler
//   and does nothing when there is none.
// - Dispatch order: key = Priority + AddIndex * (-0.00001) in single precision, descending, stable
//   (equal keys in order of addition). The stored list is always held in that order: AddEvent puts
//   the new entry after every entry whose key is not below its own. The plain list leaves AddIndex
//   at 0. The generic list gives each new entry the next value of a counter that is never reset, so
//   once more than 100,000 entries have been added to one list over its life a late entry sorts level
//   with or below older entries of the next lower priority.
// - A handler that throws ends the dispatch; the exception reaches the caller of Invoke and the stored
//   list keeps every entry. Handlers may add, remove or invoke re-entrantly: each dispatch, nested
//   ones included, calls exactly the entries listed when it began, so an entry added during a
//   dispatch is first called in the next one to begin, and one removed during a dispatch is still
//   called in this one.
// - Invoke allocates nothing: the stored list is shared with the dispatches running over it and is
//   copied only when it changes while one of them runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    std::size_t Count() const { return _sequeneEvents ? _sequeneEvents->size() : 0; }
    // The stored entries, in dispatch order.
    const std::vector<Entry>& Events() const {
        static const std::vector<Entry> none;
        return _sequeneEvents ? *_sequeneEvents : none;
    }

protected:
    using List = std::vector<Entry>;

    template <typename Handler>
    bool Contains(const Handler& action) const {
        return _sequeneEvents && std::any_of(_sequeneEvents->begin(), _sequeneEvents->end(),
                                             [&](const Entry& e) { return ActionOf(e) == action; });
    }

    template <typename Handler>
    void Remove(const Handler& action) {
        if (!_sequeneEvents) return;
        auto it = std::find_if(_sequeneEvents->begin(), _sequeneEvents->end(),
                               [&](const Entry& e) { return ActionOf(e) == action; });
        if (it == _sequeneEvents->end()) return;
        const auto index = it - _sequeneEvents->begin();
        List& list = Writable();
        list.erase(list.begin() + index);
    }

    // Where a stable sort of the list with the entry appended would put it: after every entry whose
    // key is not below its own.
    void Insert(Entry entry) {
        const float key = SortKeyOf(entry);
        List& list = Writable();
        auto at = std::upper_bound(list.begin(), list.end(), key,
                                   [](float k, const Entry& e) { return k > SortKeyOf(e); });
        list.insert(at, std::move(entry));
    }

    // Calls every entry listed now; what changes meanwhile goes to a fresh copy.
    template <typename Call>
    void Dispatch(Call&& call) const {
        if (!_sequeneEvents || _sequeneEvents->empty()) return;
        const std::shared_ptr<const List> pinned = _sequeneEvents;
        for (const Entry& e : *pinned) call(e);
    }

    std::shared_ptr<List> _sequeneEvents;

private:
    // The list to change: a private copy while a dispatch (or a copy of this list) shares it.
    List& Writable() {
        if (!_sequeneEvents)
            _sequeneEvents = std::make_shared<List>();
        else if (_sequeneEvents.use_count() > 1)
            _sequeneEvents = std::make_shared<List>(*_sequeneEvents);
        return *_sequeneEvents;
    }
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
        Insert(SequeneEvent<>(action, priority));
    }

    void RemoveEvent(const engine::Action<>& action) { Remove(action); }

    void Invoke() {
        Dispatch([](const SequeneEvent<>& e) { e.Action(); });
    }
};

template <typename T>
class SequeneEventControl : public detail::SequeneEventList<SequeneEvent<T>> {
    using Base = detail::SequeneEventList<SequeneEvent<T>>;

public:
    SequeneEventControl() = default;

    void AddEvent(const engine::Action<T>& action, std::int32_t priority) {
        if (Base::Contains(action)) return;
        Base::Insert(SequeneEvent<T>(action, priority, _indexCounter));
        // Never reset; past the 32-bit range it wraps instead of overflowing.
        _indexCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(_indexCounter) + 1u);
    }

    void RemoveEvent(const engine::Action<T>& action) { Base::Remove(action); }

    void Invoke(const T& parameter) {
        Base::Dispatch([&parameter](const SequeneEvent<T>& e) { e.Action()(parameter); });
    }

    std::int32_t IndexCounter() const { return _indexCounter; }

private:
    std::int32_t _indexCounter = 0;
};

}  // namespace velmora
