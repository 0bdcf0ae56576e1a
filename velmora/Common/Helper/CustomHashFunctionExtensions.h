#pragma once
// A stable text hash.
//
// StringToInt is defined over UTF-16 code units so that a text hashes the same whatever encoding it is
// stored in: the UTF-8 input is decoded first (characters above U+FFFF become surrogate pairs, every
// malformed UTF-8 sequence becomes one U+FFFD), then h = h * 31 + unit, wrapping in 32 bits.
#include <cstdint>
#include <string_view>

namespace velmora {

class CustomHashFunctionExtensions {
public:
    CustomHashFunctionExtensions() = delete;

    static std::int32_t StringToInt(std::string_view input);
};

}  // namespace velmora
