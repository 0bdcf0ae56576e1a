#pragma once
// Readable names of C++ types, for object names and log messages.
// Full() is the demangled name with its namespaces ("velmora::App"); Short() drops the namespaces
// and enclosing classes ("App"), keeping template arguments as they are.
#include <string>
#include <typeinfo>

namespace velmora {

class TypeName {
public:
    static std::string Full(const std::type_info& type);
    static std::string Short(const std::type_info& type);

    template <typename T>
    static std::string Full() {
        return Full(typeid(T));
    }
    template <typename T>
    static std::string Short() {
        return Short(typeid(T));
    }

    // The part of a demangled name after its last "::" outside template arguments and brackets.
    static std::string StripQualifiers(const std::string& name);
};

}  // namespace velmora
