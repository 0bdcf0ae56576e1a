#pragma once
// Text helpers.
//
// Records mark a text field that was never filled with CONSTANTS::UNDEFINED; IsDefined is the one test
// that tells such a field, an empty one or a missing one from real content. A missing text is a null
// pointer or an empty optional; every overload answers the same question.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class StringExtensions {
public:
    StringExtensions() = delete;

    struct CONSTANTS {
        static constexpr char UNDEFINED[] = "UnDefined";
        static constexpr char DEFINED[] = "Defined";
        static constexpr char NOT_OKAY[] = "Not Okay";
    };

    // False for an empty text and for exactly "UnDefined" (case-sensitive); true otherwise.
    static bool IsDefined(std::string_view target);
    static bool IsDefined(const std::string& target) { return IsDefined(std::string_view(target)); }
    // A null pointer is a missing text (false).
    static bool IsDefined(const char* target) {
        return target != nullptr && IsDefined(std::string_view(target));
    }
    static bool IsDefined(const std::string* target) { return target != nullptr && IsDefined(*target); }
    static bool IsDefined(const std::optional<std::string>& target) {
        return target.has_value() && IsDefined(*target);
    }
    static bool IsDefined(std::nullptr_t) { return false; }
};

}  // namespace velmora
