/*
 * Holds the text test that the pointer, string and optional overloads forward to.
 */
#include "velmora/Common/Helper/StringExtensions.h"

namespace velmora {

bool StringExtensions::IsDefined(std::string_view target) {
    return !target.empty() && target != CONSTANTS::UNDEFINED;
}

}  // namespace velmora
