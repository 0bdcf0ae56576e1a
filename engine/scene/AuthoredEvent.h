#pragma once
// Authored events: an event whose listeners a designer wires in a template or a data asset (a
// button's click calling a method of a component of the same template), beside listeners that code
// adds at run time.
//
// Contract:
// - AuthoredEvent<Args...>::Invoke(args) calls the authored (persistent) listeners in authored order,
//   then the run-time listeners (an engine::Event: order of addition, see Event.h). PersistentCount()
//   counts the authored ones only; AddListener/RemoveListener touch the run-time ones only. A
//   throwing listener ends the dispatch and reaches the caller of Invoke.
// - Methods a binding may call are registered per component type (under the name the type has in
//   ComponentRegistry) with MethodRegistry::Register<T>("TypeName", "Method", &T::Method); a method
//   takes nothing or one bool, int, float or std::string (by value or const reference).
// - In a template, an AuthoredEvent field is an array of calls:
//     {"object": "path", "component": "TypeName", "method": "Method", "argument": value}
//   "argument" is optional. A method that takes a value gets the constant argument when one is
//   authored; without one it gets the event's own value when the event carries exactly one value of
//   that kind (a slider's float), else the kind's default. The object path names an object of the
//   same template; the call goes to the first component of the registered type there, held as a weak
//   handle: once that component is torn down the call does nothing. Unknown types or methods, and an
//   argument of the wrong kind, are refused when the file is read; an object without such a
//   component when the template is built.
// - In a data asset, ReadAssetListeners(json) reads an array of {"asset": "name", "method": "Method"}
//   calls to a method of another loaded asset that takes exactly the event's values, registered with
//   AssetMethods<Args...>::Register<A>("Method", &A::Method). Unknown assets or methods throw JsonError
//   naming the place.
// - Invoke allocates nothing; wiring allocates once, when the template is built or the asset read.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/Authoring.h"

namespace engine {

using BindingArgument = std::variant<std::monostate, bool, int, float, std::string>;

class MethodRegistry {
public:
    enum class Param { None, Bool, Int, Float, String };
    struct Entry {
        Param Kind = Param::None;
        Component* (*Find)(GameObject&) = nullptr;
        std::function<void(Component&, const BindingArgument&)> Call;
    };

    template <typename T>
    static void Register(const std::string& typeName, const std::string& method, void (T::*fn)()) {
        Table()[typeName][method] =
            Entry{Param::None, &FindOn<T>,
                  [fn](Component& c, const BindingArgument&) { (static_cast<T&>(c).*fn)(); }};
    }
    template <typename T, typename P>
    static void Register(const std::string& typeName, const std::string& method, void (T::*fn)(P)) {
        using V = std::remove_cvref_t<P>;
        static_assert(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>,
                      "a bound method takes nothing or one bool, int, float or std::string");
        Table()[typeName][method] =
            Entry{KindOf<V>(), &FindOn<T>, [fn](Component& c, const BindingArgument& a) {
                      const V* v = std::get_if<V>(&a);
                      (static_cast<T&>(c).*fn)(v ? *v : V{});
                  }};
    }
    static const Entry* Find(const std::string& typeName, const std::string& method);

    template <typename V>
    static constexpr Param KindOf() {
        if constexpr (std::is_same_v<V, bool>) return Param::Bool;
        if constexpr (std::is_same_v<V, int>) return Param::Int;
        if constexpr (std::is_same_v<V, float>) return Param::Float;
        if constexpr (std::is_same_v<V, std::string>) return Param::String;
        return Param::None;
    }

private:
    template <typename T>
    static Component* FindOn(GameObject& object) {
        return object.GetComponent<T>();
    }
    static std::map<std::string, std::map<std::string, Entry>>& Table();
};

namespace detail {
// The argument a binding authored with `json` carries; throws JsonError when it does not fit `kind`.
BindingArgument ReadBindingArgument(const nlohmann::ordered_json& json, MethodRegistry::Param kind);

inline BindingArgument EventValue() {
    return {};
}
template <typename A>
BindingArgument EventValue(const A& value) {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                  std::is_same_v<V, std::string>)
        return BindingArgument(value);
    else
        return {};
}
template <typename A, typename B, typename... Rest>
BindingArgument EventValue(const A&, const B&, const Rest&...) {
    return {};
}
}  // namespace detail

template <typename... Args>
class AssetMethods {
public:
    template <typename A>
    static void Register(const std::string& method, void (A::*fn)(Args...)) {
        Table()[method].push_back(
            [fn](const std::shared_ptr<DataAsset>& asset) -> std::function<void(Args...)> {
                auto typed = std::dynamic_pointer_cast<A>(asset);
                if (!typed) return nullptr;
                std::weak_ptr<A> weak = typed;
                return [weak, fn](Args... args) {
                    if (auto a = weak.lock()) ((*a).*fn)(args...);
                };
            });
    }
    // The call to `method` of `asset`, or an empty function when none is registered for its type.
    static std::function<void(Args...)> Bind(const std::shared_ptr<DataAsset>& asset,
                                             const std::string& method) {
        auto found = Table().find(method);
        if (found == Table().end()) return nullptr;
        for (const auto& make : found->second)
            if (auto call = make(asset)) return call;
        return nullptr;
    }

private:
    using Maker = std::function<std::function<void(Args...)>(const std::shared_ptr<DataAsset>&)>;
    static std::map<std::string, std::vector<Maker>>& Table() {
        static std::map<std::string, std::vector<Maker>> table;
        return table;
    }
};

template <typename... Args>
class AuthoredEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(const Action<Args...>& listener) { _runtime.Add(listener); }
    void RemoveListener(const Action<Args...>& listener) { _runtime.Remove(listener); }
    void AddPersistent(Listener listener) {
        if (listener) _persistent.push_back(std::move(listener));
    }
    std::size_t PersistentCount() const { return _persistent.size(); }
    std::size_t RuntimeCount() const { return _runtime.Count(); }

    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < _persistent.size(); ++i) _persistent[i](args...);
        _runtime.Invoke(args...);
    }

    // Reads authored calls to other assets' methods (see the contract above).
    void ReadAssetListeners(const nlohmann::ordered_json& json) {
        if (!json.is_array()) detail::ThrowJsonMismatch("an array", json);
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string where = "[" + std::to_string(i) + "]";
            const auto& call = json[i];
            if (!call.is_object() || !call.contains("asset") || !call.contains("method"))
                throw JsonError("a listener is {\"asset\": name, \"method\": name}", where);
            std::string assetName, method;
            Json::Read(call["asset"], assetName);
            Json::Read(call["method"], method);
            auto asset = AssetDatabase::Find<DataAsset>(assetName);
            if (!asset) throw JsonError("no loaded asset is named '" + assetName + "'", where + ".asset");
            Listener bound = AssetMethods<Args...>::Bind(asset, method);
            if (!bound)
                throw JsonError(
                    "the asset '" + assetName + "' has no method '" + method + "' a listener can call",
                    where + ".method");
            _persistent.push_back(std::move(bound));
        }
    }

    // Template authoring (see Authoring.h's CompileField).
    static FieldApply<AuthoredEvent> CompileAuthored(const nlohmann::ordered_json& json,
                                                     const AuthoringContext& context) {
        if (!json.is_array()) detail::ThrowJsonMismatch("an array", json);
        struct Call {
            std::string Path;
            std::string Type;
            const MethodRegistry::Entry* Entry;
            BindingArgument Argument;
            bool HasArgument;
        };
        std::vector<Call> calls;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string where = "[" + std::to_string(i) + "]";
            const auto& c = json[i];
            if (!c.is_object() || !c.contains("component") || !c.contains("method"))
                throw JsonError("a call is {\"object\", \"component\", \"method\", \"argument\"}", where);
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "object" && it.key() != "component" && it.key() != "method" &&
                    it.key() != "argument")
                    throw JsonError("a call has no field '" + it.key() + "'", where + "." + it.key());
            Call call;
            try {
                nlohmann::ordered_json reference = nlohmann::ordered_json::object();
                reference["object"] = c.contains("object") ? c["object"] : nlohmann::ordered_json("");
                call.Path = detail::ReadObjectPath(reference, context);
            } catch (const JsonError& e) {
                throw e.Within(where);
            }
            std::string method;
            Json::Read(c["component"], call.Type);
            Json::Read(c["method"], method);
            call.Entry = MethodRegistry::Find(call.Type, method);
            if (!call.Entry)
                throw JsonError("'" + call.Type + "' has no method '" + method + "' a binding can call",
                                where + ".method");
            call.HasArgument = c.contains("argument");
            if (call.HasArgument) {
                try {
                    call.Argument = detail::ReadBindingArgument(c["argument"], call.Entry->Kind);
                } catch (const JsonError& e) {
                    throw e.Within(where + ".argument");
                }
            }
            calls.push_back(std::move(call));
        }
        return [calls = std::move(calls)](AuthoredEvent& out, const BuildContext& build) {
            out._persistent.clear();
            for (const Call& call : calls) {
                Component* target = call.Entry->Find(build.At(call.Path));
                if (!target)
                    throw InvalidOperationError("The object '" + call.Path + "' has no '" + call.Type +
                                                "' for an authored call.");
                Handle<Component> handle(target);
                const MethodRegistry::Entry* entry = call.Entry;
                BindingArgument constant = call.Argument;
                const bool hasArgument = call.HasArgument;
                out._persistent.push_back([handle, entry, constant, hasArgument](Args... args) {
                    Component* c = handle.Get();
                    if (!c) return;
                    if (hasArgument || entry->Kind == MethodRegistry::Param::None) {
                        entry->Call(*c, constant);
                        return;
                    }
                    BindingArgument value = detail::EventValue(args...);
                    if (value.index() != static_cast<std::size_t>(entry->Kind)) value = BindingArgument{};
                    entry->Call(*c, value);
                });
            }
        };
    }

private:
    std::vector<Listener> _persistent;
    Event<Args...> _runtime;
};

}  // namespace engine
