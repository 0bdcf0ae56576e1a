#pragma once
// A static SequeneEventControl whose handlers belong to the live World.
//
// Contract: the same calls as SequeneEventControl<T> (AddEvent, RemoveEvent, Invoke, Count), acting
// on the live World's own list (an engine::WorldLocal, see engine/scene/WorldLocal.h). Each World
// starts with no handler and drops its handlers when it ends, so a handler added in one World is
// never heard in the next. AddEvent needs a live World; RemoveEvent, Invoke and Count without one
// (or before the World's first AddEvent) find no handler and do nothing.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/scene/WorldLocal.h"
#include "velmora/Core/SequeneAction/SequeneEventControl.h"

namespace velmora {

namespace detail {
template <typename T>
struct SequeneHandler {
    using Type = engine::Action<T>;
};
template <>
struct SequeneHandler<void> {
    using Type = engine::Action<>;
};
}  // namespace detail

template <typename T = void>
class WorldSequeneEvent {
public:
    using Control = SequeneEventControl<T>;
    using Handler = typename detail::SequeneHandler<T>::Type;

    void AddEvent(const Handler& action, std::int32_t priority) { _control->AddEvent(action, priority); }
    void RemoveEvent(const Handler& action) {
        if (_control.Peek()) _control->RemoveEvent(action);
    }
    void Invoke() requires std::is_void_v<T> {
        if (_control.Peek()) _control->Invoke();
    }
    template <typename U = T>
    requires(!std::is_void_v<U>) void Invoke(const U& parameter) {
        if (_control.Peek()) _control->Invoke(parameter);
    }
    std::size_t Count() const { return _control.Value().Count(); }

private:
    engine::WorldLocal<Control> _control;
};

}  // namespace velmora
