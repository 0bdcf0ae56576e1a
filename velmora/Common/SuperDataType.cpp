/*
 * Hands the kept text, or a null pointer when there is none, to the engine's parsers; only the
 * numeric reads depend on the culture, so a culture change can alter their result.
 */
#include "velmora/Common/SuperDataType.h"

#include "engine/text/Culture.h"

namespace velmora {

std::int32_t SuperDataType::IntData() const {
    return engine::Parse::Int32(Text(), engine::Culture::Current());
}

std::int64_t SuperDataType::LongData() const {
    return engine::Parse::Int64(Text(), engine::Culture::Current());
}

float SuperDataType::FloatData() const {
    return engine::Parse::Float(Text(), engine::Culture::Current());
}

bool SuperDataType::BoolData() const {
    return engine::Parse::Bool(Text());
}

}  // namespace velmora
