#pragma once
// JSON form of engine::DateTime, for records converted with engine/Json.h.
//
// Contract:
// - A DateTime is written as a JSON string in the round-trip form "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK"
//   (invariant culture): up to seven fraction digits with trailing zeros left out (no '.' when the
//   fraction is zero), then the kind's suffix: "Z" for Utc, the local offset "+hh:mm" / "-hh:mm" for
//   Local, nothing for Unspecified. Example: 2024-03-01T09:30:00.25+07:00, 0001-01-01T00:00:00.
// - Reading takes only a JSON string in that same form (so also the seven-digit "o" text, and the offset
//   spellings DateTime's K reads: "+hh:mm", "+hhmm", "+hh", "+h"). A value with an offset reads back
//   Local (converted to local time unless the offset is this device's own, see DateTime.h), "Z" reads
//   back Utc, no suffix reads back Unspecified. Every value written reads back with the same ticks and
//   kind on the device (the same zone) that wrote it: also one at the ends of the range, one whose zone
//   offset had seconds (written cut to whole minutes) and a local time in a spring-forward gap
//   (DateTime's equality compares ticks only). Anything else throws JsonError naming what was wrong.
// - A record header with a DateTime field includes this header, so its converters see these ones.
#include <nlohmann/json.hpp>

#include "engine/text/DateTime.h"

namespace engine {

inline constexpr const char* DateTimeJsonFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";

void to_json(nlohmann::ordered_json& json, const DateTime& value);
void from_json(const nlohmann::ordered_json& json, DateTime& value);

}  // namespace engine
