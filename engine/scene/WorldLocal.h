#pragma once
// Static names whose state belongs to the current World.
//
// A framework or game class may expose a static member (an `Ins` handle, an event, a flag) that its
// callers reach by name, without an object at hand. Declaring that member as a WorldLocal keeps the
// name and moves the value into a world system of the live World (see "World systems" in World.h):
// each World starts with the member's initial value, and the value dies with its World, so nothing
// carries over from one World to the next and no code ever needs a reset.
//
// Contract:
// - WorldLocal<T> x{init}: in every World, the first write (Ref(), operator->, assignment) makes the
//   World's own copy of init (T{} when no init is given); x{std::in_place, args...} makes it from
//   args instead, for a T that cannot be copied. Reads (Peek(), Value(), the conversion to
//   T) never make one: with no World, or before the World's first write, they see init.
// - A write needs a live World (std::logic_error otherwise, as World::Require). Once the World's
//   destruction has reached its systems (every scene object and routine gone), writes act on a
//   throw-away copy of init and reads of a value already dropped see init, so a destructor that
//   touches a WorldLocal never brings a value back to life in a dying World.
// - Values die with their World, in reverse order of their first write, after its scene objects are
//   torn down and its routines ended, while World::Current() still names that World.
// - WorldHandle<T> is a WorldLocal weak handle shaped as a handle (Get, ->, bool, assignment);
//   WorldEvent<Args...> is a WorldLocal engine::Event: Add and Remove act on the live World's list,
//   Invoke reaches that World's handlers and does nothing when there is no World.
// - Cost: a read or write is two vector look-ups behind World::Current(); nothing allocates after a
//   value's first write in its World.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace detail {

std::size_t NextWorldLocalId();

struct WorldLocalHolder {
    virtual ~WorldLocalHolder() = default;
};
template <typename T>
struct WorldLocalTyped final : WorldLocalHolder {
    template <typename... A>
    explicit WorldLocalTyped(A&&... args) : Value(std::forward<A>(args)...) {}
    T Value;
};

// The WorldLocal values of one World, by the WorldLocal's id.
class WorldLocalValues final : public WorldSystem {
public:
    using Maker = std::function<std::unique_ptr<WorldLocalHolder>()>;

    explicit WorldLocalValues(World&) {}
    ~WorldLocalValues() override {
        for (auto it = _order.rbegin(); it != _order.rend(); ++it) _values[*it].reset();
    }

    template <typename T>
    T* Find(std::size_t id) const {
        return id < _values.size() && _values[id] ? &static_cast<WorldLocalTyped<T>&>(*_values[id]).Value
                                                  : nullptr;
    }
    template <typename T>
    T& Get(std::size_t id, const Maker& make) {
        if (T* found = Find<T>(id)) return *found;
        if (id >= _values.size()) _values.resize(id + 1);
        _values[id] = make();
        _order.push_back(id);
        return static_cast<WorldLocalTyped<T>&>(*_values[id]).Value;
    }

private:
    std::vector<std::unique_ptr<WorldLocalHolder>> _values;
    std::vector<std::size_t> _order;
};

}  // namespace detail

template <typename T>
class WorldLocal {
public:
    WorldLocal() : WorldLocal(std::in_place) {}
    // Each World's value is a copy of initial.
    explicit WorldLocal(T initial) requires std::is_copy_constructible_v<T>
        : _id(detail::NextWorldLocalId()),
          _initial(std::move(initial)),
          _make([this] { return std::make_unique<detail::WorldLocalTyped<T>>(_initial); }) {}
    // Each World's value is made from args (for a T that can be neither copied nor moved).
    template <typename... A>
    explicit WorldLocal(std::in_place_t, A... args)
        : _id(detail::NextWorldLocalId()),
          _initial(args...),
          _make([args...] { return std::make_unique<detail::WorldLocalTyped<T>>(args...); }) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    // The live World's value, made from the initial value on first use there.
    T& Ref() {
        World& world = World::Require();
        if (auto* values = world.FindSystem<detail::WorldLocalValues>()) {
            if (T* found = values->template Find<T>(_id)) return *found;
        }
        if (world.AreSystemsEnding()) {
            _scrap = _make();
            return static_cast<detail::WorldLocalTyped<T>&>(*_scrap).Value;
        }
        return world.GetSystem<detail::WorldLocalValues>().template Get<T>(_id, _make);
    }
    // The live World's value; nullptr when there is no World or it has not written this one yet.
    const T* Peek() const {
        const World* world = World::Current();
        const auto* values = world ? world->FindSystem<detail::WorldLocalValues>() : nullptr;
        return values ? values->template Find<T>(_id) : nullptr;
    }
    const T& Value() const {
        const T* value = Peek();
        return value ? *value : _initial;
    }
    const T& Initial() const { return _initial; }

    operator const T&() const { return Value(); }
    T* operator->() { return &Ref(); }
    template <typename U>
    requires std::is_assignable_v<T&, U&&> WorldLocal& operator=(U&& value) {
        Ref() = std::forward<U>(value);
        return *this;
    }

private:
    std::size_t _id;
    T _initial;
    detail::WorldLocalValues::Maker _make;
    std::unique_ptr<detail::WorldLocalHolder> _scrap;
};

// A WorldLocal weak handle, used as the handle it stands for.
template <typename T>
class WorldHandle {
public:
    T* Get() const { return _handle.Value().Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const { return *_handle.Value(); }
    operator Handle<T>() const { return _handle.Value(); }
    const Handle<T>& AsHandle() const { return _handle.Value(); }

    WorldHandle& operator=(Handle<T> handle) {
        if (handle.IsSet() || _handle.Peek()) _handle = std::move(handle);
        return *this;
    }
    WorldHandle& operator=(T* object) { return *this = Handle<T>(object); }
    WorldHandle& operator=(std::nullptr_t) { return *this = Handle<T>(); }
    void Reset() { *this = nullptr; }

    friend bool operator==(const WorldHandle& a, const T* b) { return a.AsHandle() == b; }
    friend bool operator==(const WorldHandle& a, std::nullptr_t) { return !a; }
    template <typename U>
    friend bool operator==(const WorldHandle& a, const Handle<U>& b) {
        return a.AsHandle() == b;
    }

private:
    WorldLocal<Handle<T>> _handle;
};

// A WorldLocal engine::Event, used as the event it stands for.
template <typename... Args>
class WorldEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    void Add(const Handler& handler) { _event->Add(handler); }
    void Remove(const Handler& handler) {
        if (_event.Peek()) _event->Remove(handler);
    }
    void Invoke(Args... args) const {
        if (const Event<Args...>* e = _event.Peek()) e->Invoke(args...);
    }
    void Clear() {
        if (_event.Peek()) _event->Clear();
    }
    std::size_t Count() const {
        const Event<Args...>* e = _event.Peek();
        return e ? e->Count() : 0;
    }

private:
    WorldLocal<Event<Args...>> _event;
};

}  // namespace engine
