#pragma once
// Callbacks with identity.
//
// Contract:
// - A Delegate<R(Args...)> wraps a callable and an identity. Two delegates are equal exactly when
//   they have the same identity:
//     * Bind<&T::Method>(target): the same member function of the same target object;
//     * Delegate(freeFunction): the same free function;
//     * any other callable (a lambda, a functor): the delegate made from it and its copies only.
//   This is what lets subscribe/unsubscribe work and "adding an action already present" be detected.
// - A delegate bound to an engine Object (a component or scene object) holds a weak handle: once the
//   target is destroyed, invoking it does nothing (and returns R{} for non-void R) and IsTargetAlive()
//   is false. A delegate bound to a shared_ptr holds a weak_ptr, with the same rule. A delegate bound
//   to a plain pointer (BindUnsafe) holds it as is: the caller guarantees the target outlives it.
// - Invoking an empty delegate does nothing (returns R{}).
// - Invocation runs on the caller's thread; exceptions thrown by the callable reach the caller.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// One distinct address per member function pointer value: the identity of a bound method.
template <auto Method>
struct MethodTag {
    static inline const char Id = 0;
};

inline std::uintptr_t NextCallableId() {
    static std::atomic<std::uintptr_t> next{1};
    return next++;
}
}  // namespace detail

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function: identity is the function's address.
    Delegate(R (*function)(Args...)) : _call(function) {
        if (function) _id = {reinterpret_cast<std::uintptr_t>(function), 0};
    }

    // Any other callable: identity is fresh, shared only by copies of this delegate.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable)
        : _call(std::forward<F>(callable)), _id{detail::NextCallableId(), 1} {}

    // Member function of an engine Object: held through a weak handle.
    template <auto Method, typename T>
    requires std::is_base_of_v<Object, T>
    static Delegate Bind(T* target) {
        Delegate d;
        if (!target) return d;
        Handle<T> handle(target);
        d._alive = [handle] { return static_cast<bool>(handle); };
        d._call = [handle](Args... args) -> R {
            if (T* t = handle.Get()) return std::invoke(Method, t, std::forward<Args>(args)...);
            if constexpr (!std::is_void_v<R>) return R{};
        };
        d._id = {reinterpret_cast<std::uintptr_t>(&detail::MethodTag<Method>::Id), handle.Key()};
        return d;
    }

    // Member function of an object owned by shared_ptr: held through a weak_ptr.
    template <auto Method, typename T>
    static Delegate Bind(const std::shared_ptr<T>& target) {
        Delegate d;
        if (!target) return d;
        std::weak_ptr<T> weak = target;
        d._alive = [weak] { return !weak.expired(); };
        d._call = [weak](Args... args) -> R {
            if (auto t = weak.lock()) return std::invoke(Method, t.get(), std::forward<Args>(args)...);
            if constexpr (!std::is_void_v<R>) return R{};
        };
        d._id = {reinterpret_cast<std::uintptr_t>(&detail::MethodTag<Method>::Id),
                 reinterpret_cast<std::uintptr_t>(target.get())};
        return d;
    }

    // Member function of a plain object whose lifetime the caller guarantees.
    template <auto Method, typename T>
    static Delegate BindUnsafe(T* target) {
        Delegate d;
        if (!target) return d;
        d._call = [target](Args... args) -> R {
            return std::invoke(Method, target, std::forward<Args>(args)...);
        };
        d._id = {reinterpret_cast<std::uintptr_t>(&detail::MethodTag<Method>::Id),
                 reinterpret_cast<std::uintptr_t>(target)};
        return d;
    }

    R operator()(Args... args) const {
        if (!_call) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return _call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(_call); }
    bool IsTargetAlive() const { return _call && (!_alive || _alive()); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._id.First == b._id.First && a._id.Second == b._id.Second;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return !a._call; }

private:
    struct Identity {
        std::uintptr_t First = 0;
        std::uint64_t Second = 0;
    };
    std::function<R(Args...)> _call;
    std::function<bool()> _alive;
    Identity _id;
};

template <typename... Args>
using Action = Delegate<void(Args...)>;

template <typename R, typename... Args>
using Func = Delegate<R(Args...)>;

}  // namespace engine
