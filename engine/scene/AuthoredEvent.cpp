/*
 * Stores the methods that authored calls may name, and reads a call's constant argument as the
 * type its method takes.
 */
#include "engine/scene/AuthoredEvent.h"

namespace engine {

std::map<std::string, std::map<std::string, MethodRegistry::Entry>>& MethodRegistry::Table() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::map<std::string, std::map<std::string, Entry>> table;
    return table;
}

const MethodRegistry::Entry* MethodRegistry::Find(const std::string& typeName, const std::string& method) {
    auto type = Table().find(typeName);
    if (type == Table().end()) return nullptr;
    auto found = type->second.find(method);
    // Bindings keep this pointer: map entries don't move as the table grows, and registering the
    // name again overwrites the entry in place.
    return found == type->second.end() ? nullptr : &found->second;
}

namespace detail {

BindingArgument ReadBindingArgument(const nlohmann::ordered_json& json, MethodRegistry::Param kind) {
    // The alternative returned must match kind, because Call fetches it with get_if and passes a
    // default value on a mismatch.
    switch (kind) {
        case MethodRegistry::Param::None:
            throw JsonError("the method takes no argument", "");
        case MethodRegistry::Param::Bool: {
            bool v = false;
            Json::Read(json, v);
            return v;
        }
        case MethodRegistry::Param::Int: {
            int v = 0;
            Json::Read(json, v);
            return v;
        }
        case MethodRegistry::Param::Float: {
            float v = 0;
            Json::Read(json, v);
            return v;
        }
        case MethodRegistry::Param::String: {
            std::string v;
            Json::Read(json, v);
            return v;
        }
    }
    return {};
}

}  // namespace detail

}  // namespace engine
