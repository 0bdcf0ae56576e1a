#pragma once
// Prioritised multicast events: subscribers name a priority; Invoke calls them from the highest
// priority down, and in order of subscription among equal priorities, over a copy of the list.
//
// A handler that throws ends the dispatch; the exception reaches the caller of Invoke and the stored
// list keeps every entry. Handlers may add, remove or invoke re-entrantly: each dispatch runs over
// its own copy, so an entry added during a dispatch is first called in the next one, and one removed
// during a dispatch is still called in this one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Delegate.h"

namespace velmora {

// SequeneEvent<> is the plain list's entry, SequeneEvent<T> the generic list's.
template <typename T = void>
class SequeneEvent;

template <>
class SequeneEvent<void> {
public:
    SequeneEvent(engine::Action<> action, std::int32_t priority) : Action(std::move(action)), Priority(priority) {}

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
}  // namespace detail

// SequeneEventControl<> carries no payload; SequeneEventControl<T> passes one T to every handler.
template <typename T = void>
class SequeneEventControl;

template <>
class SequeneEventControl<void> {
public:
    SequeneEventControl() = default;

    void AddEvent(const engine::Action<>& action, std::int32_t priority) {
        for (const auto& e : _sequeneEvents)
            if (e.Action == action) return;
        _sequeneEvents.emplace_back(action, priority);
    }

    void RemoveEvent(const engine::Action<>& action) {
        auto it = std::find_if(_sequeneEvents.begin(), _sequeneEvents.end(),
                               [&](const SequeneEvent<>& e) { return e.Action == action; });
        if (it != _sequeneEvents.end()) _sequeneEvents.erase(it);
    }

    void Invoke() {
        std::stable_sort(_sequeneEvents.begin(), _sequeneEvents.end(),
                         [](const SequeneEvent<>& a, const SequeneEvent<>& b) {
            return detail::SortKey(a.Priority, a.AddIndex) > detail::SortKey(b.Priority, b.AddIndex);
        });
        const std::vector<SequeneEvent<>> copy = _sequeneEvents;
        for (const auto& e : copy) e.Action();
    }

    std::size_t Count() const { return _sequeneEvents.size(); }
    const std::vector<SequeneEvent<>>& Events() const { return _sequeneEvents; }

private:
    std::vector<SequeneEvent<>> _sequeneEvents;
};

template <typename T>
class SequeneEventControl {
public:
    SequeneEventControl() = default;

    void AddEvent(const engine::Action<T>& action, std::int32_t priority) {
        for (const auto& e : _sequeneEvents)
            if (e.Action() == action) return;
        _sequeneEvents.emplace_back(action, priority, _indexCounter);
        ++_indexCounter;
    }

    void RemoveEvent(const engine::Action<T>& action) {
        auto it = std::find_if(_sequeneEvents.begin(), _sequeneEvents.end(),
                               [&](const SequeneEvent<T>& e) { return e.Action() == action; });
        if (it != _sequeneEvents.end()) _sequeneEvents.erase(it);
    }

    void Invoke(const T& parameter) {
        std::stable_sort(_sequeneEvents.begin(), _sequeneEvents.end(),
                         [](const SequeneEvent<T>& a, const SequeneEvent<T>& b) {
                             return detail::SortKey(a.Priority(), a.AddIndex()) >
                                    detail::SortKey(b.Priority(), b.AddIndex());
                         });
        const std::vector<SequeneEvent<T>> copy = _sequeneEvents;
        for (const auto& e : copy) e.Action()(parameter);
    }

    std::size_t Count() const { return _sequeneEvents.size(); }
    std::int32_t IndexCounter() const { return _indexCounter; }

private:
    std::vector<SequeneEvent<T>> _sequeneEvents;
    std::int32_t _indexCounter = 0;
};

}  // namespace velmora
