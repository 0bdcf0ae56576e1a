#pragma once
// The date text in which the live-operations features keep their windows.
//
// Contract:
// - Write(date) gives "yyyy-MM-ddTHH:mm:ss" under the invariant culture: to the second (the fraction
//   is dropped), no offset, the same text whatever the device's culture.
// - Read(text) reads that form first (invariant culture, exactly); a text not in it is read with the
//   current culture's parser (engine::DateTime::Parse), so records kept in the culture's own date text
//   still load. A text that neither reads throws engine::FormatError. Values read back are
//   Unspecified; comparisons with the trusted clock look at the ticks only.
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

namespace velmora {

class FeatureDateText {
public:
    FeatureDateText() = delete;

    static constexpr const char* Format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";

    static std::string Write(engine::DateTime date);
    static engine::DateTime Read(std::string_view text);
};

}  // namespace velmora
