/*
 * Demangles type names through the C++ ABI and shortens them with a scan that respects brackets.
 */
#include "velmora/Core/Obj/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace velmora {

std::string TypeName::Full(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter. On failure the
    // raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

std::string TypeName::Short(const std::type_info& type) {
    return StripQualifiers(Full(type));
}

std::string TypeName::StripQualifiers(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // For a::B<c::D> the first "::" sets start to 3, the one at depth 1 is ignored, and
        // B<c::D> remains.
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || c == ']') {
            if (depth > 0) --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace velmora
