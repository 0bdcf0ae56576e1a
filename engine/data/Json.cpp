/*
 * Parses and writes JSON text through nlohmann, turning the library's exceptions into JsonError,
 * and builds the messages for values that do not fit. Depth is checked before any other work on a
 * document in both directions, because the later steps recurse. Error paths grow from the inside
 * out: each enclosing level puts its own step in front of what the inner level reported.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A dot separates names but not positions: "Items" with "[2].Count" gives "Items[2].Count", while
// "[2]" with "Count" gives "[2].Count".
std::string JoinPath(std::string_view step, const std::string& inner) {
    std::string path(step);
    if (!inner.empty()) {
        if (inner.front() != '[') path += '.';
        path += inner;
    }
    return path;
}

std::string Message(const std::string& reason, const std::string& path) {
    return path.empty() ? reason : path + ": " + reason;
}

// Finds the first number JSON cannot express, so the error can say where it is.
bool FindNonFinite(const nlohmann::ordered_json& json, std::string& path) {
    // The path must arrive empty; it is filled only while the recursion unwinds. For {"a":[1,NaN]}
    // it becomes "[1]", then "a[1]". The library would write such a number as null.
    if (json.is_number_float()) return !std::isfinite(json.get<double>());
    if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (FindNonFinite(json[i], path)) {
                path = JoinPath("[" + std::to_string(i) + "]", path);
                return true;
            }
        }
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (FindNonFinite(value, path)) {
                path = JoinPath(key, path);
                return true;
            }
        }
    }
    return false;
}
// How deep `json` nests, counting no further than one level past the limit.
int DepthOf(const nlohmann::ordered_json& json, int depth) {
    if (!json.is_structured()) return depth;
    // Stopping at 513 bounds this function's own recursion too. Scalars add no level, so 5 has
    // depth 0 and [[1]] has depth 2.
    if (++depth > Json::MaxDepth) return depth;
    int deepest = depth;
    if (json.is_array()) {
        for (const auto& item : json) deepest = std::max(deepest, DepthOf(item, depth));
    } else {
        for (const auto& [key, value] : json.items()) deepest = std::max(deepest, DepthOf(value, depth));
    }
    return deepest;
}
}  // namespace

// The base is initialised before the members, so Message reads both strings before they are moved
// from.
JsonError::JsonError(std::string reason, std::string path)
    : std::runtime_error(Message(reason, path)), _reason(std::move(reason)), _path(std::move(path)) {}

JsonError JsonError::Within(std::string_view step) const {
    // Starts from the bare reason, not what(), which already includes the old path.
    return JsonError(_reason, JoinPath(step, _path));
}

// A flat scan, so hostile nesting costs no stack. Brackets inside strings must not count, hence
// the string tracking.
void Json::CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth)
                throw JsonError("nested deeper than " + std::to_string(MaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            // A surplus closer takes the depth below zero; Parse leaves that for the library to
            // reject.
            --depth;
        }
    }
}

nlohmann::ordered_json Json::Parse(std::string_view text) {
    CheckDepth(text);
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {
        throw JsonError(std::string("not valid JSON text: ") + e.what());
    }
}

std::string Json::Dump(const nlohmann::ordered_json& json) {
    // Must precede FindNonFinite, which has no depth limit of its own.
    if (DepthOf(json, 0) > MaxDepth)
        throw JsonError("nested deeper than " + std::to_string(MaxDepth) + " levels");
    std::string path;
    if (FindNonFinite(json, path))
        throw JsonError("a NaN or infinite number cannot be written as JSON", path);
    try {
        return json.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        throw JsonError(std::string("cannot write JSON text: ") + e.what());
    }
}

namespace detail {

std::string DescribeJson(const nlohmann::ordered_json& json) {
    // Only short scalars show their value, as in "number 1.5"; strings and containers give just
    // their type, which keeps messages brief.
    if (json.is_number() || json.is_boolean()) return std::string(json.type_name()) + " " + json.dump();
    return json.type_name();
}

void ThrowJsonMismatch(std::string_view expected, const nlohmann::ordered_json& json) {
    throw JsonError("expected " + std::string(expected) + ", got " + DescribeJson(json));
}

void RequireJsonObject(const nlohmann::ordered_json& json, std::string_view typeName) {
    // Needed before fields are read: find on a non-object reports every key as absent, so a wrong
    // value would pass as a record of defaults.
    if (!json.is_object())
        throw JsonError("expected an object for " + std::string(typeName) + ", got " + DescribeJson(json));
}

}  // namespace detail
}  // namespace engine
