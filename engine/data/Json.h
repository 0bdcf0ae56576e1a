#pragma once
// JSON text for plain records, over nlohmann::ordered_json.
//
// Contract:
// - ENGINE_JSON_RECORD(Type, Field1, Field2, ...), written at namespace scope in Type's own namespace,
//   makes Type convertible. ENGINE_JSON_RECORD_FRIEND(Type, ...) does the same from inside the class body,
//   for records whose fields are private. Each listed field is written under its own name, in the order
//   listed (write them in declaration order). A derived record lists its base's fields too.
// - Reading a record: the JSON must be an object. A key that is missing leaves the field as it was (so
//   FromText gives the default member value); keys that name no listed field are ignored; a value of the
//   wrong type is an error. The value types are strict: an integer field takes only a JSON integer within
//   its range (not 1.5, not true, not "1"); a floating field takes any number within its range; bool only
//   true/false; a string only a string; std::vector an array; std::map<std::string, T> an object; an enum
//   its underlying integer. Nothing is ever converted to null or from null.
// - Writing: an object with the listed fields; integers as integers, enums as their underlying integer,
//   std::map as an object in key order. A NaN or infinite number, or a string that is not valid UTF-8,
//   cannot be written as JSON: ToText throws JsonError instead of writing something that reads back wrong.
// - Json::ToText(value) gives compact text (no spaces, no line breaks). Json::FromText<T>(text) reads a
//   new T (value-initialised, then filled); every failure (text that is not one JSON value, a type or
//   range mismatch anywhere) throws JsonError, whose what() names the failing place, for example
//   "Items[2].Count: expected an integer, got string". Json::TryFromText(text, out) does the same without
//   throwing or logging: true and `out` filled, or false and `out` untouched.
// - Nesting: text whose arrays and objects nest deeper than MaxDepth (512) levels is refused before it
//   is parsed: Parse, FromText and CheckDepth throw JsonError "nested deeper than 512 levels", so no
//   recursion over a document (reading, copying, writing) can exhaust the stack. Every reader of JSON
//   text in the engine and the framework goes through Parse or CheckDepth. ToText/Dump refuse a value
//   nested deeper than that as well.
// - Numbers: an integer field never takes a JSON number with a fraction or an exponent (1e300 is a
//   mismatch, not a conversion), and a value out of the field's range is an error, never cut or wrapped.
// - Types of one's own (a date-time written as text, say): define, in the type's namespace,
//       void to_json(nlohmann::ordered_json& json, const MyType& value);
//       void from_json(const nlohmann::ordered_json& json, MyType& value);
//   They are then used wherever MyType appears (as a field, in a vector or map, or at the top). from_json
//   signals bad input by throwing JsonError (or any nlohmann or std exception: it is turned into a
//   JsonError); Json::Read(json, part) reads a component with the strict rules above.
// - Nothing here logs or keeps state; every call is thread-safe.
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string reason, std::string path = {});

    // What went wrong, without the place.
    const std::string& Reason() const noexcept { return _reason; }
    // Where: field names joined by '.', array positions as [i]; empty for the top-level value.
    const std::string& Path() const noexcept { return _path; }
    // The same failure as seen from the value that holds this one under `step` (a field name or "[i]").
    JsonError Within(std::string_view step) const;

private:
    std::string _reason;
    std::string _path;
};

class Json {
public:
    template <typename T>
    static std::string ToText(const T& value);
    template <typename T>
    static T FromText(std::string_view text);
    template <typename T>
    static bool TryFromText(std::string_view text, T& out) noexcept;

    // Fills `out` from `json` with the strict rules of the contract; throws JsonError.
    template <typename T>
    static void Read(const nlohmann::ordered_json& json, T& out);
    // Fills `out` from record[name] when the key is present and returns true; leaves `out` alone and
    // returns false when it is absent. A value that does not fit throws JsonError whose path starts
    // at `name`. This is how authored records and asset files read their optional fields.
    template <typename T>
    static bool ReadField(const nlohmann::ordered_json& record, std::string_view name, T& out);

    static constexpr int MaxDepth = 512;

    // The parsed text; throws JsonError when it is not exactly one JSON value or nests too deep.
    static nlohmann::ordered_json Parse(std::string_view text);
    // Throws JsonError when the text's arrays and objects nest deeper than MaxDepth; reads nothing else.
    static void CheckDepth(std::string_view text);
    // Compact text; throws JsonError for a non-finite number or a string that is not UTF-8.
    static std::string Dump(const nlohmann::ordered_json& json);
};

namespace detail {

std::string DescribeJson(const nlohmann::ordered_json& json);
[[noreturn]] void ThrowJsonMismatch(std::string_view expected, const nlohmann::ordered_json& json);
void RequireJsonObject(const nlohmann::ordered_json& json, std::string_view typeName);

template <typename T>
struct IsJsonVector : std::false_type {};
template <typename T, typename A>
struct IsJsonVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsJsonStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsJsonStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T>
bool FitsJsonInteger(std::int64_t value) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<T>) {
        return value >= static_cast<std::int64_t>(Limits::min()) &&
               value <= static_cast<std::int64_t>(Limits::max());
    } else {
        return value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max());
    }
}

template <typename T>
void ReadJsonInteger(const nlohmann::ordered_json& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(value);
            return;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (FitsJsonInteger<T>(value)) {
            out = static_cast<T>(value);
            return;
        }
    } else {
        ThrowJsonMismatch("an integer", json);
    }
    throw JsonError("the integer " + json.dump() + " is out of range");
}

template <typename T>
void ReadJsonFloating(const nlohmann::ordered_json& json, T& out) {
    if (!json.is_number()) ThrowJsonMismatch("a number", json);
    const double value = json.get<double>();
    if (!(value >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          value <= static_cast<double>(std::numeric_limits<T>::max())))
        throw JsonError("the number " + json.dump() + " is out of range");
    out = static_cast<T>(value);
}

template <typename T>
void ReadJsonField(const nlohmann::ordered_json& record, const char* name, T& out) {
    Json::ReadField(record, name, out);
}

}  // namespace detail

template <typename T>
bool Json::ReadField(const nlohmann::ordered_json& record, std::string_view name, T& out) {
    const auto found = record.find(name);
    if (found == record.end()) return false;
    try {
        Read(*found, out);
    } catch (const JsonError& e) {
        throw e.Within(name);
    }
    return true;
}

template <typename T>
void Json::Read(const nlohmann::ordered_json& json, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) detail::ThrowJsonMismatch("true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        detail::ReadJsonInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        detail::ReadJsonFloating(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_number()) {
            std::underlying_type_t<T> raw{};
            detail::ReadJsonInteger(json, raw);
            out = static_cast<T>(raw);
        } else {
            // Not a number: only an enum with a converter of its own (written as text, say) can take it.
            try {
                json.get_to(out);
            } catch (const nlohmann::ordered_json::exception&) {
                detail::ThrowJsonMismatch("an integer", json);
            }
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) detail::ThrowJsonMismatch("a string", json);
        out = json.get_ref<const std::string&>();
    } else if constexpr (detail::IsJsonVector<T>::value) {
        if (!json.is_array()) detail::ThrowJsonMismatch("an array", json);
        T items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            try {
                Read(json[i], item);
            } catch (const JsonError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (detail::IsJsonStringMap<T>::value) {
        if (!json.is_object()) detail::ThrowJsonMismatch("an object", json);
        T items;
        for (const auto& [key, value] : json.items()) {
            typename T::mapped_type item{};
            try {
                Read(value, item);
            } catch (const JsonError& e) {
                throw e.Within(key);
            }
            items.insert_or_assign(key, std::move(item));
        }
        out = std::move(items);
    } else {
        // Records and types with converters of their own.
        try {
            json.get_to(out);
        } catch (const JsonError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            throw JsonError(e.what());
        }
    }
}

template <typename T>
std::string Json::ToText(const T& value) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return Dump(value);
    } else {
        nlohmann::ordered_json json;
        try {
            json = value;
        } catch (const JsonError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            throw JsonError(e.what());
        }
        return Dump(json);
    }
}

template <typename T>
T Json::FromText(std::string_view text) {
    const nlohmann::ordered_json json = Parse(text);
    T out{};
    Read(json, out);
    return out;
}

template <typename T>
bool Json::TryFromText(std::string_view text, T& out) noexcept {
    try {
        out = FromText<T>(text);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace engine

// One macro application per field (the nested expansions allow some 250 fields).
#define ENGINE_JSON_DETAIL_PARENS ()
#define ENGINE_JSON_DETAIL_EXPAND(...) \
    ENGINE_JSON_DETAIL_EXPAND4(        \
        ENGINE_JSON_DETAIL_EXPAND4(ENGINE_JSON_DETAIL_EXPAND4(ENGINE_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND4(...) \
    ENGINE_JSON_DETAIL_EXPAND3(         \
        ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(ENGINE_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND3(...) \
    ENGINE_JSON_DETAIL_EXPAND2(         \
        ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(ENGINE_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND2(...) \
    ENGINE_JSON_DETAIL_EXPAND1(         \
        ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(ENGINE_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_DETAIL_EXPAND(ENGINE_JSON_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_DETAIL_FOR_EACH_STEP(macro, field, ...) \
    macro(field) __VA_OPT__(ENGINE_JSON_DETAIL_FOR_EACH_AGAIN ENGINE_JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_DETAIL_FOR_EACH_AGAIN() ENGINE_JSON_DETAIL_FOR_EACH_STEP

#define ENGINE_JSON_DETAIL_WRITE(field) engineJson[#field] = engineRecord.field;
#define ENGINE_JSON_DETAIL_READ(field) \
    ::engine::detail::ReadJsonField(engineJson, #field, engineRecord.field);

#define ENGINE_JSON_DETAIL_FUNCTIONS(prefix, Type, ...)                                     \
    prefix void to_json(::nlohmann::ordered_json& engineJson, const Type& engineRecord) {   \
        engineJson = ::nlohmann::ordered_json::object();                                    \
        ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_WRITE, __VA_ARGS__)                  \
        (void)engineRecord;                                                                 \
    }                                                                                       \
    prefix void from_json(const ::nlohmann::ordered_json& engineJson, Type& engineRecord) { \
        ::engine::detail::RequireJsonObject(engineJson, #Type);                             \
        ENGINE_JSON_DETAIL_FOR_EACH(ENGINE_JSON_DETAIL_READ, __VA_ARGS__)                   \
        (void)engineRecord;                                                                 \
    }

#define ENGINE_JSON_RECORD(Type, ...) ENGINE_JSON_DETAIL_FUNCTIONS(inline, Type, __VA_ARGS__)
#define ENGINE_JSON_RECORD_FRIEND(Type, ...) ENGINE_JSON_DETAIL_FUNCTIONS(friend, Type, __VA_ARGS__)
