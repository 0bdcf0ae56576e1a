#include "velmora/Common/Helper/CustomHashFunctionExtensions.h"

#include <cstddef>

namespace velmora {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at bytes[i] and advances i past it. A malformed sequence yields
// U+FFFD and consumes its maximal well-formed prefix (at least one byte), as common decoders do.
char32_t DecodeUtf8(std::string_view bytes, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
        if (lead == 0xED) secondMax = 0x9F;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;  // no overlong forms
        if (lead == 0xF4) secondMax = 0x8F;  // nothing above U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    ++i;
    for (int k = 1; k < length; ++k) {
        const unsigned char min = k == 1 ? secondMin : 0x80;
        const unsigned char max = k == 1 ? secondMax : 0xBF;
        if (i >= bytes.size()) return kReplacement;
        const auto next = static_cast<unsigned char>(bytes[i]);
        if (next < min || next > max) return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}
}  // namespace

std::int32_t CustomHashFunctionExtensions::StringToInt(std::string_view input) {
    // Unsigned arithmetic wraps by definition; the final conversion is modular in C++20.
    std::uint32_t h = 0;
    auto add = [&h](std::uint32_t unit) { h = h * 31u + unit; };
    std::size_t i = 0;
    while (i < input.size()) {
        const char32_t cp = DecodeUtf8(input, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            add(0xD800 + (v >> 10));
            add(0xDC00 + (v & 0x3FF));
        } else {
            add(cp);
        }
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace velmora
