#pragma once
// Authored fields: how a component type that templates may carry declares the fields a template file
// sets, once, instead of parsing per type.
//
// Contract:
// - ComponentRegistry::Register<T>("TypeName") makes T available to template files under that name.
//   When T has `static void AuthoredFields(engine::FieldList<T>& fields)`, the fields it adds there are
//   the ones a file may set; otherwise T has none. Registering a name again replaces it.
// - ComponentRegistry::Register<T>("TypeName", declare) is the same for a type that cannot carry
//   AuthoredFields itself (a lower layer's component authored by a layer above): declare(fields)
//   runs once, at the call, and adds the fields; T's own AuthoredFields, if any, is not used.
// - A field is a member (`fields.Add("_speed", &T::_speed)`) or a setter taking one value
//   (`fields.Add("speed", &T::SetSpeed)`). Value kinds and their authored forms:
//     bool, integers, floating point, std::string, enums   as Json.h reads them (strict types)
//     Vector3, Vector2, Color                               [x, y, z] / [x, y] / [r, g, b, a]
//     Quaternion                                            Euler angles in degrees [x, y, z]
//     std::shared_ptr<A>, A a data asset type               the asset's name (null for none)
//     std::shared_ptr<const Template>                       a template's name (null for none)
//     Handle<GameObject>                                    {"object": "path"}
//     Handle<C>, C a component type                         {"object": "path"}: the first C there
//     std::vector of any of these                           an array
//     a kind with a static CompileAuthored(json, context)   its own form (AuthoredEvent.h)
//     a plain record R with                                 an object of R's authored fields
//       `static void AuthoredFields(engine::FieldList<R>&)`  (unknown keys refused, unset ones kept)
//   An object path names an object of the same template: "" is its root, "Body/Head" the child
//   "Head" of the root's child "Body" (names are matched in child order; the first match wins).
// - Everything that can be checked without building is checked when the file is read: unknown
//   fields, wrong value types, missing assets, object paths that name no object of the template.
//   Template names are checked once every file of the folder has been read. Whether the object at a
//   path carries a component of the referenced type is checked when the template is built; a failure
//   there destroys the half-built tree (see Template.h).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace engine {

// What a field reader may look at while a file is read.
struct AuthoringContext {
    // Every object path of the template being read.
    const std::set<std::string>* ObjectPaths = nullptr;
    // Template names referenced, checked once the whole folder has been read.
    std::set<std::string>* TemplateNames = nullptr;
};

// What a compiled field may look at while a template is built: its objects by path.
struct BuildContext {
    std::map<std::string, GameObject*> Objects;
    GameObject& At(const std::string& path) const;
};

template <typename T>
class FieldList;

template <typename M>
using FieldApply = std::function<void(M& value, const BuildContext& build)>;

namespace detail {

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = std::remove_const_t<T>;
};
template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<Handle<T>> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

std::vector<float> ReadFloats(const nlohmann::ordered_json& json, std::size_t count);
std::string ReadObjectPath(const nlohmann::ordered_json& json, const AuthoringContext& context);

}  // namespace detail

// Turns an authored value into the step that sets it at build time; throws JsonError (path within
// the value) when the value does not fit.
template <typename M>
FieldApply<M> CompileField(const nlohmann::ordered_json& json, const AuthoringContext& context) {
    if constexpr (requires { M::CompileAuthored(json, context); }) {
        // A kind that reads its own authored form (an authored event's calls, see AuthoredEvent.h).
        return M::CompileAuthored(json, context);
    } else if constexpr (std::is_same_v<M, Vector3>) {
        auto f = detail::ReadFloats(json, 3);
        Vector3 v{f[0], f[1], f[2]};
        return [v](M& out, const BuildContext&) { out = v; };
    } else if constexpr (std::is_same_v<M, Vector2>) {
        auto f = detail::ReadFloats(json, 2);
        Vector2 v{f[0], f[1]};
        return [v](M& out, const BuildContext&) { out = v; };
    } else if constexpr (std::is_same_v<M, Color>) {
        auto f = detail::ReadFloats(json, 4);
        Color c{f[0], f[1], f[2], f[3]};
        return [c](M& out, const BuildContext&) { out = c; };
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        auto f = detail::ReadFloats(json, 3);
        Quaternion q = Quaternion::Euler({f[0], f[1], f[2]});
        return [q](M& out, const BuildContext&) { out = q; };
    } else if constexpr (std::is_same_v<M, std::shared_ptr<const Template>>) {
        if (json.is_null()) return [](M& out, const BuildContext&) { out = nullptr; };
        std::string name;
        Json::Read(json, name);
        context.TemplateNames->insert(name);
        return [name](M& out, const BuildContext&) {
            out = TemplateLibrary::Find(name);
            if (!out) throw InvalidOperationError("The template '" + name + "' is not loaded.");
        };
    } else if constexpr (detail::IsSharedPtr<M>::value) {
        using A = typename detail::IsSharedPtr<M>::Element;
        static_assert(std::is_base_of_v<DataAsset, A>,
                      "a shared reference field must name a data asset type");
        std::shared_ptr<A> asset = AssetDatabase::FindNamed<A>(json);
        return [asset](M& out, const BuildContext&) { out = asset; };
    } else if constexpr (detail::IsHandle<M>::value) {
        using C = typename detail::IsHandle<M>::Element;
        const std::string path = detail::ReadObjectPath(json, context);
        return [path](M& out, const BuildContext& build) {
            GameObject& target = build.At(path);
            if constexpr (std::is_same_v<C, GameObject>) {
                out = Handle<GameObject>(&target);
            } else {
                C* c = target.GetComponent<C>();
                if (!c)
                    throw InvalidOperationError("The object '" + path +
                                                "' has no component of the type the field refers to.");
                out = Handle<C>(c);
            }
        };
    } else if constexpr (detail::IsVector<M>::value) {
        using E = typename detail::IsVector<M>::Element;
        if (!json.is_array()) detail::ThrowJsonMismatch("an array", json);
        std::vector<FieldApply<E>> items;
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                items.push_back(CompileField<E>(json[i], context));
            } catch (const JsonError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        return [items = std::move(items)](M& out, const BuildContext& build) {
            out.clear();
            out.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) items[i](out[i], build);
        };
    } else if constexpr (!std::is_base_of_v<Component, M> &&
                         requires(FieldList<M> & f) { M::AuthoredFields(f); }) {
        detail::RequireJsonObject(json, "the record");
        FieldList<M> list;
        M::AuthoredFields(list);
        std::vector<FieldApply<M>> steps;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto& declared = list.Fields();
            auto f = std::find_if(declared.begin(), declared.end(),
                                  [&](const auto& d) { return d.first == it.key(); });
            if (f == declared.end())
                throw JsonError("the record has no authored field '" + it.key() + "'", it.key());
            try {
                auto apply = f->second(it.value(), context);
                steps.push_back([apply](M& out, const BuildContext& build) { apply(out, build); });
            } catch (const JsonError& e) {
                throw e.Within(it.key());
            }
        }
        return [steps = std::move(steps)](M& out, const BuildContext& build) {
            for (const auto& step : steps) step(out, build);
        };
    } else {
        M value{};
        Json::Read(json, value);
        return [value](M& out, const BuildContext&) { out = value; };
    }
}

template <typename T>
class FieldList {
public:
    using Apply = std::function<void(T& component, const BuildContext& build)>;
    using Compile = std::function<Apply(const nlohmann::ordered_json& json, const AuthoringContext& context)>;

    template <typename M>
    FieldList& Add(std::string name, M T::*member) {
        _fields.emplace_back(
            std::move(name), [member](const nlohmann::ordered_json& json, const AuthoringContext& context) {
                FieldApply<M> set = CompileField<M>(json, context);
                return Apply([member, set](T& c, const BuildContext& build) { set(c.*member, build); });
            });
        return *this;
    }
    template <typename V>
    FieldList& Add(std::string name, void (T::*setter)(V)) {
        using M = std::remove_cvref_t<V>;
        _fields.emplace_back(std::move(name),
                             [setter](const nlohmann::ordered_json& json, const AuthoringContext& context) {
                                 FieldApply<M> set = CompileField<M>(json, context);
                                 return Apply([setter, set](T& c, const BuildContext& build) {
                                     M value{};
                                     set(value, build);
                                     (c.*setter)(std::move(value));
                                 });
                             });
        return *this;
    }

    const std::vector<std::pair<std::string, Compile>>& Fields() const { return _fields; }

private:
    std::vector<std::pair<std::string, Compile>> _fields;
};

class ComponentRegistry {
public:
    // A component of the type, added to an object under construction, and the step that sets its
    // authored fields.
    using Add = std::function<Component&(GameObject& object)>;
    using Apply = std::function<void(Component& component, const BuildContext& build)>;
    using Compile =
        std::function<Apply(const nlohmann::ordered_json& fields, const AuthoringContext& context)>;
    struct Entry {
        Add Make;
        Compile Fields;
    };

    template <typename T>
    static void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        auto list = std::make_shared<FieldList<T>>();
        if constexpr (requires(FieldList<T> & f) { T::AuthoredFields(f); }) T::AuthoredFields(*list);
        Enter<T>(typeName, std::move(list));
    }
    template <typename T, typename Declare>
    requires std::is_invocable_v < Declare&, FieldList<T>
    & > static void Register(const std::string& typeName, Declare&& declare) {
        static_assert(std::is_base_of_v<Component, T>);
        auto list = std::make_shared<FieldList<T>>();
        declare(*list);
        Enter<T>(typeName, std::move(list));
    }
    // The entry registered under the name, or nullptr.
    static const Entry* Find(const std::string& typeName);

private:
    template <typename T>
    static void Enter(const std::string& typeName, std::shared_ptr<FieldList<T>> list) {
        Table()[typeName] =
            Entry{[](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                  [list, typeName](const nlohmann::ordered_json& fields, const AuthoringContext& context) {
                      detail::RequireJsonObject(fields, typeName);
                      std::vector<typename FieldList<T>::Apply> steps;
                      for (auto it = fields.begin(); it != fields.end(); ++it) {
                          const auto& declared = list->Fields();
                          auto f = std::find_if(declared.begin(), declared.end(),
                                                [&](const auto& d) { return d.first == it.key(); });
                          if (f == declared.end())
                              throw JsonError("'" + typeName + "' has no authored field '" + it.key() + "'",
                                              it.key());
                          try {
                              steps.push_back(f->second(it.value(), context));
                          } catch (const JsonError& e) {
                              throw e.Within(it.key());
                          }
                      }
                      return Apply([steps = std::move(steps)](Component& c, const BuildContext& build) {
                          for (const auto& step : steps) step(static_cast<T&>(c), build);
                      });
                  }};
    }
    static std::map<std::string, Entry>& Table();
};

}  // namespace engine
